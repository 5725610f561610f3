#include "uHtmlContainer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <cctype>
#include <cmath>

#include "gPack.h"
#include "uHtmlElements.h"
#include "uPicture.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {

namespace {

struct TFontHandle {
  explicit TFontHandle(const QFont& f) : font(f), metrics(f), halfLeading(std::max(0, metrics.leading()) / 2) {}
  QFont font;
  QFontMetrics metrics;
  // A browser's normal line is the font's ascent, descent and line gap, the gap split above and
  // below the text; litehtml knows only ascent and descent, so they carry the gap.
  int halfLeading;
};

TFontHandle* FontOf(litehtml::uint_ptr h) { return reinterpret_cast<TFontHandle*>(h); }
QPainter* PainterOf(litehtml::uint_ptr hdc) { return reinterpret_cast<QPainter*>(hdc); }

QColor ToQColor(const litehtml::web_color& c) { return QColor(c.red, c.green, c.blue, c.alpha); }
QRect ToQRect(const litehtml::position& p) { return QRect(p.x, p.y, p.width, p.height); }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Families from a CSS list; generic names become the faces old pages were written for.
QStringList FontFamilies(const char* faceName) {
  QStringList out;
  const QStringList parts = QString::fromUtf8(faceName ? faceName : "").split(',');
  for (QString part : parts) {
    part = part.trimmed();
    if (part.size() >= 2 && (part.front() == '"' || part.front() == '\'')) part = part.mid(1, part.size() - 2);
    const QString generic = part.toLower();
    if (generic == "serif") part = "Times New Roman";
    else if (generic == "sans-serif") part = "Arial";
    else if (generic == "monospace") part = "Courier New";
    if (!part.isEmpty()) out << part;
  }
  return out;
}

// A face the system has, or one it has a metric-compatible stand-in for (Liberation for the
// faces of Windows), as a browser takes it.
bool InstalledFace(const QString& family) {
  static const QStringList aliased = {"Times New Roman", "Times", "Arial", "Helvetica", "Courier New", "Courier"};
  return aliased.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family);
}

// Common faces of old pages that the system has no copy of but stands a look-alike in for
// (a sans face for Verdana): kept only when no face of the list is installed.
bool CommonFace(const QString& family) {
  static const QStringList common = {"Georgia", "Verdana", "Tahoma", "Trebuchet MS", "Comic Sans MS",
                                     "Lucida Console", "Arial Black", "Impact", "Symbol"};
  return common.contains(family, Qt::CaseInsensitive);
}

QString RomanNumber(int n) {
  static const std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
      {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
  QString out;
  for (const auto& [value, text] : kDigits)
    for (; n >= value; n -= value) out += text;
  return out;
}

// Letters as a browser counts with them: a..z, aa, ab ...
QString AlphaNumber(int n, char first) {
  QString out;
  for (; n > 0; n = (n - 1) / 26) out.prepend(QChar(first + (n - 1) % 26));
  return out;
}

// litehtml asks for the text only of numbers it cannot write itself (zero and below in letters or
// Roman numerals, other scripts); a browser writes those as plain numbers.
QString MarkerText(litehtml::list_style_type type, int index) {
  switch (type) {
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
      return index >= 1 ? AlphaNumber(index, 'a') : QString::number(index);
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin:
      return index >= 1 ? AlphaNumber(index, 'A') : QString::number(index);
    case litehtml::list_style_type_lower_roman:
      return index >= 1 && index <= 3999 ? RomanNumber(index) : QString::number(index);
    case litehtml::list_style_type_upper_roman:
      return index >= 1 && index <= 3999 ? RomanNumber(index).toUpper() : QString::number(index);
    case litehtml::list_style_type_decimal_leading_zero:
      return QString("%1").arg(index, 2, 10, QChar('0'));
    default: return QString::number(index);
  }
}

}  // namespace

std::string ResolveHtmlName(std::string_view name, std::string_view folder) {
  std::string n(name);
  // A file URL and a program name that starts with "/" (an absolute name on this system, as the
  // program's own folder is) keep their leading "/"; a "/" elsewhere separates folders.
  bool absolute = false;
  if (n.rfind("file:///", 0) == 0) {
    n.erase(0, 7);
    absolute = n.size() < 3 || n[2] != ':';  // file:///C:/... is a drive name
    if (!absolute) n.erase(0, 1);
  } else if (n.size() > 1 && n[0] == '/' && n.find('\\') != std::string::npos) {
    absolute = true;
  }
  for (size_t p; (p = n.find("%20")) != std::string::npos;) n.replace(p, 3, " ");
  if (absolute) return ProgramName(std::string_view(n));
  for (char& c : n)
    if (c == '/') c = '\\';
  if (n.empty() || IsAbsoluteName(n)) return n;
  while (n.rfind(".\\", 0) == 0) n.erase(0, 2);
  if (!n.empty() && n.front() == '\\') return n.substr(1);  // from the archive's root
  if (folder.empty()) {
    while (n.rfind("..\\", 0) == 0) n.erase(0, 3);
    return n;
  }
  return ExpandRelativePath(n, folder);
}

std::string HtmlBytesToUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  // Only the head can declare the encoding; the first kilobytes hold it.
  const std::string head = LowerAscii(bytes.substr(0, 4096));
  for (size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
    const size_t end = head.find('>', at);
    const std::string tag = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t p = tag.find("charset");
    if (p == std::string::npos) continue;
    p += 7;
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '=' || tag[p] == '"' || tag[p] == '\''))
      ++p;
    const std::string_view value = std::string_view(tag).substr(p);
    if (value.rfind("utf-8", 0) == 0 || value.rfind("utf8", 0) == 0) return std::string(bytes);
    break;
  }
  return Cp1251ToUtf8(bytes);
}

namespace {

// Where `tag` ("<" and lower-case ASCII) next stands in `text` from `from`, in any case.
size_t FindTag(const std::string& text, std::string_view tag, size_t from) {
  for (size_t at = text.find('<', from); at != std::string::npos && at + tag.size() <= text.size();
       at = text.find('<', at + 1)) {
    size_t k = 1;
    while (k < tag.size() && std::tolower(static_cast<unsigned char>(text[at + k])) == tag[k]) ++k;
    if (k == tag.size()) return at;
  }
  return std::string::npos;
}

// Within [from, to) only, so that many style elements still make one pass over the page.
void BlankMarks(std::string& text, size_t from, size_t to) {
  const std::string_view range = std::string_view(text).substr(0, to);
  for (std::string_view mark : {std::string_view("<!--"), std::string_view("-->")})
    for (size_t at = range.find(mark, from); at != std::string_view::npos; at = range.find(mark, at + mark.size()))
      std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), mark.size(), ' ');
}

// A tag name ends at a blank, "/" or ">": "<styles>" is no style element.
bool TagNameEnds(const std::string& text, size_t at) {
  return at >= text.size() || text[at] == '>' || text[at] == '/' || std::isspace(static_cast<unsigned char>(text[at]));
}

}  // namespace

void BlankStyleCommentMarks(std::string& html) {
  for (size_t at = FindTag(html, "<style", 0); at != std::string::npos;) {
    if (!TagNameEnds(html, at + 6)) {
      at = FindTag(html, "<style", at + 1);
      continue;
    }
    const size_t open = html.find('>', at);
    if (open == std::string::npos) return;
    size_t close = FindTag(html, "</style", open);
    if (close == std::string::npos) close = html.size();
    BlankMarks(html, open + 1, close);
    at = close == html.size() ? std::string::npos : FindTag(html, "<style", close + 1);
  }
}

void BlankCommentMarksOfStyleSheet(std::string& css) { BlankMarks(css, 0, css.size()); }

namespace {

bool StartsTag(const std::string& text, size_t at) {
  const unsigned char next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
  return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

// Whether the tag `tag` ("<" and lower-case ASCII) starts right at `at`.
bool TagAt(const std::string& text, size_t at, std::string_view tag) {
  if (at + tag.size() > text.size()) return false;
  for (size_t k = 0; k < tag.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[at + k])) != tag[k]) return false;
  return TagNameEnds(text, at + tag.size());
}

}  // namespace

void ExpandPreTabs(std::string& html) {
  if (html.find('\t') == std::string::npos) return;
  std::string out;
  size_t copied = 0;
  for (size_t at = FindTag(html, "<pre", 0); at != std::string::npos; at = FindTag(html, "<pre", at + 1)) {
    if (!TagNameEnds(html, at + 4)) continue;
    const size_t open = html.find('>', at);
    if (open == std::string::npos) break;
    size_t end = FindTag(html, "</pre", open);
    if (end == std::string::npos) end = html.size();
    int column = 0;  // in characters from the start of the line, as the text shows
    for (size_t i = open + 1; i < end;) {
      const char c = html[i];
      if (c == '<' && StartsTag(html, i)) {
        if (html.compare(i, 4, "<!--") == 0) {
          const size_t e = html.find("-->", i + 4);
          i = e == std::string::npos || e >= end ? end : e + 3;
          continue;
        }
        // The text of a text area inside belongs to its control.
        if (TagAt(html, i, "<textarea")) {
          const size_t e = FindTag(html, "</textarea", i);
          i = e == std::string::npos || e >= end ? end : e;
          continue;
        }
        if (TagAt(html, i, "<br")) column = 0;
        const size_t e = html.find('>', i);
        i = e == std::string::npos || e >= end ? end : e + 1;
        continue;
      }
      if (c == '\n' || c == '\r') {
        column = 0;
      } else if (c == '\t') {
        const int n = 8 - column % 8;
        out.append(html, copied, i - copied).append(static_cast<size_t>(n), ' ');
        copied = i + 1;
        column += n;
      } else if (c == '&') {
        size_t e = i + 1;
        while (e < end && (std::isalnum(static_cast<unsigned char>(html[e])) || html[e] == '#')) ++e;
        ++column;
        i = e < end && html[e] == ';' && e > i + 1 ? e + 1 : i + 1;
        continue;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++column;
      }
      ++i;
    }
    at = end;
  }
  if (copied == 0) return;
  out.append(html, copied, std::string::npos);
  html.swap(out);
}

namespace {

constexpr char kVariantMark = '\x1f';

struct TFontVariant {
  double letterSpacing = 0;
  bool smallCaps = false;
};

// Takes the variant off the family name.
TFontVariant TakeFontVariant(std::string& family) {
  TFontVariant v;
  const size_t mark = family.find(kVariantMark);
  if (mark == std::string::npos) return v;
  const std::string suffix = family.substr(mark + 1);
  family.resize(mark);
  if (suffix.rfind("ls", 0) == 0) v.letterSpacing = std::strtol(suffix.c_str() + 2, nullptr, 10) / 100.0;
  v.smallCaps = suffix.find("sc") != std::string::npos;
  return v;
}

}  // namespace

std::string HtmlFontVariant(double letterSpacing, bool smallCaps) {
  // In hundredths of a pixel: the name is litehtml's key for the font, and keeps no locale's point.
  const long hundredths = std::lround(std::clamp(letterSpacing, -1000.0, 1000.0) * 100);
  if (hundredths == 0 && !smallCaps) return {};
  return std::string(1, kVariantMark) + "ls" + std::to_string(hundredths) + (smallCaps ? "sc" : "");
}

THtmlContainer::THtmlContainer() = default;
THtmlContainer::~THtmlContainer() = default;

std::string THtmlContainer::Resolve(const char* src, const char* baseurl) const {
  // A style sheet's base is its own program name, already resolved.
  const std::string folder = baseurl && *baseurl ? ExtractFilePath(Utf8ToCp1251(baseurl)) : base;
  return ResolveHtmlName(Utf8ToCp1251(src ? src : ""), folder);
}

const QImage& THtmlContainer::Image(const char* src, const char* baseurl) {
  const std::string name = Resolve(src, baseurl);
  auto it = images_.find(name);
  if (it != images_.end()) return it->second;
  QImage image;
  if (!name.empty()) {
    std::string bytes;
    {
      // A page may name many pictures; a missing one shows its placeholder, not a message box.
      ScopedMessageHandler silent([](const Message&) {});
      bytes = TPack(name).Take();
    }
    if (!bytes.empty()) {
      try {
        image = DecodePicture(bytes, name);
      } catch (const EPictureTooLarge& e) {
        // Left out of the page, and said once: the page is drawn without it.
        ShowMessage(Message{MessageKind::Warning, {}, e.what()});
      } catch (const std::exception&) {
        // A damaged picture shows its placeholder, as a missing one does.
      }
    }
  }
  return images_.emplace(name, std::move(image)).first->second;
}

void THtmlContainer::DrawPlaceholder(QPainter* painter, const QRect& rect) {
  if (!painter || rect.isEmpty()) return;
  // Filled rather than stroked: a pen straddles the edge, and scaled for a printer it would show
  // above the box, on the page before a break.
  painter->fillRect(rect, QColor(0x80, 0x80, 0x80));
  painter->fillRect(rect.adjusted(1, 1, -1, -1), QColor(0xE0, 0xE0, 0xE0));
}

litehtml::uint_ptr THtmlContainer::create_font(const char* faceName, int size, int weight,
                                               litehtml::font_style italic,
                                               unsigned int decoration,
                                               litehtml::font_metrics* fm) {
  QFont font;
  std::string face = faceName ? faceName : "";
  const TFontVariant variant = TakeFontVariant(face);
  faceName = face.c_str();
  // As a browser: faces that are not installed are passed over, so a list reaches its next face
  // and an unknown face gives the page's default (serif) face rather than whatever the system
  // picks for an unknown name. A list of common faces none of which is installed keeps the
  // system's look-alike (a sans face for "Verdana"), where a browser would fall to serif.
  QStringList families;
  const QStringList named = FontFamilies(faceName);
  for (const QString& family : named)
    if (InstalledFace(family)) families << family;
  if (families.isEmpty())
    for (const QString& family : named)
      if (CommonFace(family)) families << family;
  if (families.isEmpty()) families = FontFamilies(defaultFontName.c_str());
  font.setFamilies(families);
  font.setPixelSize(std::max(1, size));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setItalic(italic == litehtml::fontStyleItalic);
  font.setUnderline(decoration & litehtml::font_decoration_underline);
  font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
  font.setOverline(decoration & litehtml::font_decoration_overline);
  if (variant.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, variant.letterSpacing);
  if (variant.smallCaps) font.setCapitalization(QFont::SmallCaps);
  auto* handle = new TFontHandle(font);
  const QFontMetrics& metrics = handle->metrics;
  if (fm) {
    const int leading = std::max(0, metrics.leading());
    fm->ascent = metrics.ascent() + handle->halfLeading;
    fm->descent = metrics.descent() + leading - handle->halfLeading;
    fm->height = metrics.height() + leading;
    fm->x_height = metrics.xHeight();
    // Underlines and strike-outs run through the spaces between words too.
    fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
  }
  return reinterpret_cast<litehtml::uint_ptr>(handle);
}

void THtmlContainer::delete_font(litehtml::uint_ptr hFont) { delete FontOf(hFont); }

int THtmlContainer::text_width(const char* text, litehtml::uint_ptr hFont) {
  if (!hFont) return 0;
  return FontOf(hFont)->metrics.horizontalAdvance(QString::fromUtf8(text));
}

void THtmlContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont,
                               litehtml::web_color color, const litehtml::position& pos) {
  QPainter* p = PainterOf(hdc);
  if (!p || !hFont) return;
  const TFontHandle* f = FontOf(hFont);
  p->setFont(f->font);
  p->setPen(ToQColor(color));
  p->drawText(QPoint(pos.x, pos.y + f->halfLeading + f->metrics.ascent()), QString::fromUtf8(text));
}

int THtmlContainer::pt_to_px(int pt) const { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
int THtmlContainer::get_default_font_size() const { return defaultFontPx; }
const char* THtmlContainer::get_default_font_name() const { return defaultFontName.c_str(); }

void THtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  QPainter* p = PainterOf(hdc);
  if (!p) return;
  const QRect r = ToQRect(marker.pos);
  if (!marker.image.empty()) {
    const QImage& image = Image(marker.image.c_str(), marker.baseurl);
    if (!image.isNull()) p->drawImage(QPoint(r.x(), r.y()), image);
    return;
  }
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QColor color = ToQColor(marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none: break;
    case litehtml::list_style_type_circle:
      p->setPen(QPen(color, 1));
      p->setBrush(Qt::NoBrush);
      p->drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case litehtml::list_style_type_disc:
      p->setPen(Qt::NoPen);
      p->setBrush(color);
      p->drawEllipse(r);
      break;
    case litehtml::list_style_type_square: p->fillRect(r, color); break;
    default: {
      // Where litehtml puts the numbers it writes itself: ending at the marker box's right edge,
      // on the first line's baseline.
      if (!marker.font) break;
      const TFontHandle* f = FontOf(marker.font);
      const QString text = MarkerText(marker.marker_type, marker.index) + '.';
      p->setFont(f->font);
      p->setPen(color);
      p->drawText(QPoint(r.x() + r.width() - f->metrics.horizontalAdvance(text), r.y() + f->halfLeading + f->metrics.ascent()),
                  text);
      break;
    }
  }
  p->restore();
}

void THtmlContainer::load_image(const char* src, const char* baseurl, bool) { Image(src, baseurl); }

void THtmlContainer::get_image_size(const char* src, const char* baseurl, litehtml::size& sz) {
  const QImage& image = Image(src, baseurl);
  // A missing picture keeps a small visible box.
  sz.width = image.isNull() ? 24 : image.width();
  sz.height = image.isNull() ? 24 : image.height();
}

void THtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  QPainter* p = PainterOf(hdc);
  if (!p) return;
  // The root's background fills the whole view, not just the document's box.
  const QRect clip = bg.is_root ? client.united(ToQRect(bg.clip_box)) : ToQRect(bg.clip_box);
  p->save();
  p->setClipRect(clip, Qt::IntersectClip);
  if (bg.color.alpha > 0) p->fillRect(clip, ToQColor(bg.color));
  if (!bg.image.empty()) {
    const QImage& image = Image(bg.image.c_str(), bg.baseurl.c_str());
    if (!image.isNull()) {
      int w = bg.image_size.width > 0 ? bg.image_size.width : image.width();
      int h = bg.image_size.height > 0 ? bg.image_size.height : image.height();
      const QImage tile = (w == image.width() && h == image.height())
                              ? image
                              : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const int x0 = bg.position_x, y0 = bg.position_y;
      auto firstAt = [](int origin, int from, int step) {
        const int back = (origin - from + step - 1) / step;
        return origin - std::max(0, back) * step;
      };
      const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                           bg.repeat == litehtml::background_repeat_repeat_x;
      const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                           bg.repeat == litehtml::background_repeat_repeat_y;
      const int xs = repeatX ? firstAt(x0, clip.left(), w) : x0;
      const int ys = repeatY ? firstAt(y0, clip.top(), h) : y0;
      const int xe = repeatX ? clip.right() + 1 : x0 + 1;
      const int ye = repeatY ? clip.bottom() + 1 : y0 + 1;
      for (int y = ys; y < ye; y += h)
        for (int x = xs; x < xe; x += w) p->drawImage(QPoint(x, y), tile);
    }
  }
  p->restore();
}

void THtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                  const litehtml::position& draw_pos, bool) {
  QPainter* p = PainterOf(hdc);
  if (!p) return;
  const int x = draw_pos.x, y = draw_pos.y;
  const int r = draw_pos.x + draw_pos.width, b = draw_pos.y + draw_pos.height;
  const int lw = borders.left.width, tw = borders.top.width;
  const int rw = borders.right.width, bw = borders.bottom.width;
  enum Side { Left, Top, Right, Bottom };
  auto paint = [&](Side side, const litehtml::border& border) {
    if (border.width <= 0 || border.style == litehtml::border_style_none ||
        border.style == litehtml::border_style_hidden)
      return;
    QColor color = ToQColor(border.color);
    // 3-D styles: light and dark halves, as the classic rendering draws them.
    const bool upperSide = side == Left || side == Top;
    switch (border.style) {
      case litehtml::border_style_inset:
      case litehtml::border_style_groove:
        if (!upperSide) color = color.lighter(150);
        break;
      case litehtml::border_style_outset:
      case litehtml::border_style_ridge:
        if (upperSide) color = color.lighter(150);
        break;
      default: break;
    }
    if (border.style == litehtml::border_style_dotted ||
        border.style == litehtml::border_style_dashed) {
      QPen pen(color, border.width,
               border.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine,
               Qt::FlatCap);
      p->setPen(pen);
      const double half = border.width / 2.0;
      switch (side) {
        case Left: p->drawLine(QPointF(x + half, y), QPointF(x + half, b)); break;
        case Top: p->drawLine(QPointF(x, y + half), QPointF(r, y + half)); break;
        case Right: p->drawLine(QPointF(r - half, y), QPointF(r - half, b)); break;
        case Bottom: p->drawLine(QPointF(x, b - half), QPointF(r, b - half)); break;
      }
      return;
    }
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    // The band of the side between two insets from the outer edge (each side its own), mitred
    // at the corners.
    auto band = [&](const int (&a)[4], const int (&c)[4]) {
      QPolygon poly;
      switch (side) {
        case Left:
          poly << QPoint(x + a[Left], y + a[Top]) << QPoint(x + c[Left], y + c[Top])
               << QPoint(x + c[Left], b - c[Bottom]) << QPoint(x + a[Left], b - a[Bottom]);
          break;
        case Top:
          poly << QPoint(x + a[Left], y + a[Top]) << QPoint(r - a[Right], y + a[Top])
               << QPoint(r - c[Right], y + c[Top]) << QPoint(x + c[Left], y + c[Top]);
          break;
        case Right:
          poly << QPoint(r - a[Right], y + a[Top]) << QPoint(r - a[Right], b - a[Bottom])
               << QPoint(r - c[Right], b - c[Bottom]) << QPoint(r - c[Right], y + c[Top]);
          break;
        case Bottom:
          poly << QPoint(x + a[Left], b - a[Bottom]) << QPoint(r - a[Right], b - a[Bottom])
               << QPoint(r - c[Right], b - c[Bottom]) << QPoint(x + c[Left], b - c[Bottom]);
          break;
      }
      p->drawPolygon(poly);
    };
    const int none[4] = {0, 0, 0, 0}, whole[4] = {lw, tw, rw, bw};
    if (border.style != litehtml::border_style_double || border.width < 3) {
      band(none, whole);
      return;
    }
    // Two lines of a third of the width each (rounded up from two thirds of a pixel), as a
    // browser draws them; a side under 3 pixels is one line.
    int line[4], inner[4];
    for (int k = 0; k < 4; ++k) {
      line[k] = whole[k] >= 3 ? (whole[k] + 1) / 3 : whole[k];
      inner[k] = whole[k] - line[k];
    }
    band(none, line);
    band(inner, whole);
  };
  p->save();
  paint(Left, borders.left);
  paint(Top, borders.top);
  paint(Right, borders.right);
  paint(Bottom, borders.bottom);
  p->restore();
}

void THtmlContainer::set_caption(const char* caption) { title = caption ? caption : ""; }

void THtmlContainer::set_base_url(const char* base_url) {
  const std::string url = base_url ? base_url : "";
  if (url.empty() || url.find("://") != std::string::npos) return;
  const std::string name = ResolveHtmlName(Utf8ToCp1251(url), base);
  base = !name.empty() && name.back() == '\\' ? name : ExtractFilePath(name);
}

std::string THtmlContainer::ReadStyleSheet(const std::string& name) {
  std::string css = HtmlBytesToUtf8(TPack(name).Bytes());
  BlankCommentMarksOfStyleSheet(css);
  return css;
}

void THtmlContainer::link(const std::shared_ptr<litehtml::document>& doc,
                          const litehtml::element::ptr& el) {
  const char* rel = el->get_attr("rel");
  const char* href = el->get_attr("href");
  if (!rel || !href || LowerAscii(rel) != "stylesheet") return;
  const std::string name = Resolve(href, nullptr);
  const std::string css = ReadStyleSheet(name);
  const std::string url = Cp1251ToUtf8(name);
  doc->add_stylesheet(css.c_str(), url.c_str(), el->get_attr("media"));
}

void THtmlContainer::on_anchor_click(const char* url, const litehtml::element::ptr&) {
  if (onAnchorClick && url) onAnchorClick(url);
}

void THtmlContainer::set_cursor(const char* cursor) {
  if (onCursor) onCursor(cursor ? cursor : "");
}

void THtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  QString s = QString::fromUtf8(text);
  switch (tt) {
    case litehtml::text_transform_uppercase: s = s.toUpper(); break;
    case litehtml::text_transform_lowercase: s = s.toLower(); break;
    case litehtml::text_transform_capitalize:
      if (!s.isEmpty()) s[0] = s[0].toUpper();
      break;
    default: return;
  }
  text = s.toStdString();
}

void THtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                                litehtml::tstring& baseurl) {
  // litehtml hands "@import 'x.css'" over with its quotes.
  std::string bare = url;
  while (!bare.empty() && (bare.front() == '"' || bare.front() == '\'' || bare.front() == ' ')) bare.erase(0, 1);
  while (!bare.empty() && (bare.back() == '"' || bare.back() == '\'' || bare.back() == ' ')) bare.pop_back();
  const std::string name = Resolve(bare.c_str(), baseurl.c_str());
  text = ReadStyleSheet(name);
  baseurl = Cp1251ToUtf8(name);
}

void THtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                              bool valid_x, bool valid_y) {
  if (!painter) return;
  QRect r = ToQRect(pos);
  constexpr int kFar = 1 << 24;
  if (!valid_x) r.setLeft(-kFar), r.setRight(kFar);
  if (!valid_y) r.setTop(-kFar), r.setBottom(kFar);
  painter->save();
  painter->setClipRect(r, Qt::IntersectClip);
  ++clipDepth_;
}

void THtmlContainer::del_clip() {
  if (!painter || clipDepth_ == 0) return;
  painter->restore();
  --clipDepth_;
}

void THtmlContainer::get_client_rect(litehtml::position& c) const {
  c = litehtml::position(0, 0, client.width(), client.height());
}

litehtml::element::ptr THtmlContainer::create_element(const char* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) {
  if (createControl) {
    if (auto el = createControl(tag_name, attributes, doc)) return el;
  }
  return CreateHtmlElement(tag_name, doc);
}

void THtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = print ? litehtml::media_type_print : litehtml::media_type_screen;
  media.width = client.width();
  media.height = client.height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize device = screen ? screen->size() : QSize(1024, 768);
  media.device_width = device.width();
  media.device_height = device.height();
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void THtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "ru";
  culture = "ru-RU";
}

}  // namespace vedar
