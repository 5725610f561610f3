// vedar-movies: writes the demo course's two Flash movies with the program's own SWF writer.
//   experiment.swf  a pendulum that swings (SWF 8, compressed); at the lowest point and at the
//                   turning points it tells the course what the pupil sees (fscommand "label").
//   quiz.swf        three graphs of motion as buttons (SWF 6); a press sends the course to the
//                   page that answers it (fscommand "html_load").
// Usage: vedar-movies FOLDER
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "uSwfWriter.h"

using namespace vedar;

namespace {

using Points = std::vector<std::pair<double, double>>;

// A polyline `width` pixels thick, as one quad a segment.
void ThickLine(TSwfShape& shape, const Points& line, double width, uint32_t rgb) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const auto [x0, y0] = line[i];
    const auto [x1, y1] = line[i + 1];
    const double len = std::hypot(x1 - x0, y1 - y0);
    if (len == 0) continue;
    const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    shape.Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, rgb);
    shape.Circle(x1, y1, width / 2, rgb);
  }
}

bool Save(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string Experiment() {
  constexpr int kFrames = 50;  // one swing there and back: 2 s at 25 frames a second
  constexpr double kAmplitude = 30;
  TSwfWriter w(8, 500, 360, 25);
  w.Background(0xF4F6FA);
  w.Tag(32, TSwfShape().Rect(150, 30, 200, 10, 0x556677).Rect(245, 40, 10, 4, 0x334455).Define(1));
  // The pendulum, drawn from its pivot: rod and bob.
  w.Tag(32, TSwfShape().Rect(-2, 0, 4, 220, 0x333333).Circle(0, 220, 20, 0xCC3333).Define(2));
  // Where it turns back, faintly.
  TSwfShape ghosts;
  for (double a : {-kAmplitude, kAmplitude}) {
    const double r = a * std::numbers::pi / 180;
    ghosts.Circle(250 - 220 * std::sin(r), 40 + 220 * std::cos(r), 20, 0xCC3333, 50);
  }
  ghosts.Rect(249, 40, 2, 240, 0x99AABB, 120);  // the plumb line
  w.Tag(32, ghosts.Define(3));
  // The speed gauge: a frame and a bar that grows with the speed.
  w.Tag(32, TSwfShape().Rect(148, 318, 204, 16, 0x99AABB).Rect(150, 320, 200, 12, 0xFFFFFF).Define(4));
  w.Tag(32, TSwfShape().Rect(0, 0, 200, 12, 0x33AA55).Define(5));
  w.Place(1, 3, {});
  w.Place(2, 1, {});
  w.Place(4, 4, {});
  for (int f = 0; f < kFrames; ++f) {
    const double phase = 2 * std::numbers::pi * f / kFrames;
    const double angle = kAmplitude * std::cos(phase);
    const RSwfMatrix pendulum{1, 1, -angle, 250, 40};
    const RSwfMatrix gauge{std::max(0.01, std::abs(std::sin(phase))), 1, 0, 150, 320};
    if (f == 0) {
      w.Place(3, 2, pendulum);
      w.Place(5, 5, gauge);
    } else {
      w.Move(3, pendulum);
      w.Move(5, gauge);
    }
    TSwfCode code;
    if (f == 0 || f == kFrames / 2) code.FsCommand("label", "lbl_phase*Крайнее положение: скорость равна нулю, ускорение наибольшее");
    if (f == kFrames / 4 || f == 3 * kFrames / 4) code.FsCommand("label", "lbl_phase*Нижняя точка: скорость наибольшая");
    if (code.Size() > 0) w.Actions(code);
    w.ShowFrame();
  }
  return w.Finish(true);
}

std::string Quiz() {
  TSwfWriter w(6, 510, 220, 12);
  w.Background(0xFFFFFF);
  struct Graph {
    const char* page;
    Points curve;  // in a 130x130 box, y down
  } graphs[] = {
      {"html_task*lab\\wrong_rest.htm", {{10, 70}, {120, 70}}},
      {"html_task*lab\\wrong_uniform.htm", {{10, 120}, {120, 20}}},
      {"html_task*lab\\right.htm", {}},
  };
  for (int i = 0; i <= 11; ++i) {
    const double t = i / 11.0;
    graphs[2].curve.emplace_back(10 + 110 * t, 120 - 100 * t * t);
  }
  uint16_t id = 1;
  for (int g = 0; g < 3; ++g) {
    const double x = 20 + g * 165, y = 30;
    auto panel = [&](uint32_t fill) {
      TSwfShape s;
      s.Rect(x - 2, y - 2, 154, 154, 0x99AABB).Rect(x, y, 150, 150, fill);
      ThickLine(s, {{x + 10, y + 140}, {x + 10, y + 10}}, 2, 0x333333);   // the x axis (position)
      ThickLine(s, {{x + 10, y + 140}, {x + 140, y + 140}}, 2, 0x333333);  // the t axis
      Points curve;
      for (const auto& [px, py] : graphs[g].curve) curve.emplace_back(x + 10 + px, y + 10 + py);
      ThickLine(s, curve, 4, 0x2255CC);
      return s;
    };
    const uint16_t up = id++, over = id++, button = id++;
    w.Tag(32, panel(0xF4F6FA).Define(up));
    w.Tag(32, panel(0xDDE8F8).Define(over));
    w.Button(button, up, over, TSwfCode().FsCommand("html_load", graphs[g].page));
    w.Place(static_cast<uint16_t>(g + 1), button, {});
  }
  w.Actions(TSwfCode().Op(0x07));
  w.ShowFrame();
  return w.Finish(false);
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "Использование: vedar-movies ПАПКА\n  записывает в ПАПКУ ролики демонстрационного курса (experiment.swf, quiz.swf)\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    if (argc == 2) std::fprintf(stderr, "vedar-movies: неизвестный параметр %s\n", argv[1]);
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  if (!Save(folder + "experiment.swf", Experiment()) || !Save(folder + "quiz.swf", Quiz())) {
    std::perror("vedar-movies");
    return 1;
  }
  return 0;
}
