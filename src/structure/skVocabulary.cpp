// The tables of types, keys and engine commands.
#include "skVocabulary.h"

#include <algorithm>
#include <map>
#include <string>

namespace vedar {
namespace {

using Keys = std::vector<std::string_view>;

// Type pass keys per type; the controls that take keys of their own (trees, pictures, tables,
// the diagram) list those too.
const std::map<std::string_view, Keys>& KeyTable() {
  // Built once, on the first call, and shared by every later call. The keys are string literals,
  // and std::map orders them by name, so the order in which the entries are written here does not
  // matter anywhere. The empty lists of hot_key and none are never searched, because AnyKey lets
  // those two types take any key before the lookup.
  static const std::map<std::string_view, Keys> table = {
      {"form", {"caption", "title", "but_help", "const", "save_pos", "min_width", "min_height", "action_resize",
                "dialog", "splash", "top", "action", "reg_dat", "left", "width", "height", "visible", "size",
                "moving", "esc_close", "splash_close_auto", "hint_color", "hint_font_color", "message_font",
                "help_id", "effect", "but_max", "hide_caption", "ico", "skin", "color"}},
      {"button", {"text_align", "transparent", "word_wrap", "action", "caption", "hint", "font", "skin"}},
      {"sp_button", {"bmp", "transparent", "hint_down", "hint_up", "action", "caption", "hint", "group",
                     "but_next_tree", "but_prev_tree", "down", "font", "menu", "skin"}},
      {"parent_panel", {"action", "min_width", "min_height", "max_width", "color"}},
      {"panel", {"visible_ex", "action", "min_width", "max_width", "min_height", "caption", "skin"}},
      {"split", {"action", "skin"}},
      {"track_bar", {"action", "hint", "skin"}},
      {"combo_box", {"action", "count_line", "load", "read_only", "skin"}},
      {"list_box", {"action", "load", "multiselect", "skin"}},
      {"scroll_box", {"color", "skin"}},
      {"gif", {"load"}},
      {"label", {"url", "action", "cut_length", "caption", "hint", "font", "text_align", "html_title", "word_wrap",
                 "auto_size", "skin"}},
      {"edit_box", {"action", "hint", "only_number", "min_link"}},
      {"check_box", {"action", "hint", "caption", "check", "enable_control"}},
      {"r_button", {"action", "hint", "caption", "check"}},
      {"progress_bar", {"hint"}},
      {"spin_edit", {"hint", "max", "min", "action"}},
      {"html", {"action", "move_cursor", "load", "menu", "color", "link_tree_ex", "link_tree", "label_title",
                "font_name", "font_size", "min_width", "min_height", "move"}},
      {"tree", {"action", "load", "link_html", "font", "but_next", "but_prev", "skin", "bordur", "color",
                "color_select", "font_select", "max_height", "max_width", "min_height", "min_width", "open_block"}},
      {"tree_ex", {"action", "load", "link_html", "skin", "bordur", "check", "color_bg", "color_bg_select",
                   "color_scroll", "color_text", "color_text_select", "color_track", "min_height", "min_width"}},
      {"pic", {"skin"}},
      {"flash", {"track_bar", "loop", "load", "action"}},
      {"media", {"load", "track_bar", "action"}},
      {"image", {"action", "menu", "move", "center", "load", "max_scale", "min_scale", "scale"}},
      {"list_img", {"action", "next_button", "prev_button", "center", "color", "load", "next_gif", "prev_gif",
                    "scroll"}},
      {"grid", {"skin", "action", "color_even", "color_fix", "color_noteven", "draw_line", "font_cell", "font_fix",
                "load", "print_column", "width_cell", "width_fix"}},
      {"html_grid", {"action", "center", "color_bordur", "color_even", "color_line", "color_noteven", "font_name",
                     "font_size", "height_table", "line", "load", "row", "size_bordur", "width_one_row",
                     "width_row", "width_table"}},
      {"diagram", {"action", "color_bg", "color_polosa", "color_separat", "font_caption", "font_number",
                   "height_line", "hint", "load", "margin", "max", "separate"}},
      // Built from its section by the menu code, not by the type pass.
      {"pop_menu", {"caption", "action", "key", "last_caption", "last_action", "last_key", "glob_action", "check",
                    "menu_system", "length", "favorite", "history_back", "history_prev", "history_full"}},
      {"hot_key", {}},
      {"none", {}},
  };
  // The same static map is returned each time, so a pointer into it, like the one TypeKeys hands
  // out, stays valid for as long as the program runs.
  return table;
}

}  // namespace

// Keys that every type listed in KeyTable takes, on top of its own list. Some of them, such as top
// and visible, also appear in the form's own list; both searches are plain finds, so the overlap
// changes nothing.
const std::vector<std::string_view>& CommonKeys() {
  static const Keys keys = {"top", "left", "width", "height", "enabled", "cursor", "visible", "align", "anchor"};
  return keys;
}

// For example, "gif" gives the list {"load"}, while an unknown name such as "foo" gives nullptr
// rather than an empty list. The caller then has to tell an unknown type apart from a type with no
// keys.
const std::vector<std::string_view>* TypeKeys(std::string_view type) {
  const auto it = KeyTable().find(type);
  return it == KeyTable().end() ? nullptr : &it->second;
}

// Only these two types are exempt from key checking.
bool AnyKey(std::string_view type) { return type == "hot_key" || type == "none"; }

bool IsTypeKey(std::string_view type, std::string_view key) {
  // Every type, even one missing from the table, accepts "type" and "master". This test comes
  // before the lookup, so IsTypeKey("xyz", "master") is true.
  if (AnyKey(type) || key == "type" || key == "master") return true;
  const Keys* keys = TypeKeys(type);
  // Any other key on an unknown type is rejected, including the common ones: IsTypeKey("xyz",
  // "top") is false.
  if (!keys) return false;
  const Keys& common = CommonKeys();
  // Both lists are searched linearly. For example, IsTypeKey("gif", "load") matches its own list,
  // IsTypeKey("gif", "top") matches the common list, and IsTypeKey("gif", "font") fails both.
  return std::find(keys->begin(), keys->end(), key) != keys->end() ||
         std::find(common.begin(), common.end(), key) != common.end();
}

const std::vector<std::string_view>& ObjectTypes() {
  // The list is filled once from the map's keys, so it comes out in alphabetical order (button,
  // check_box, combo_box, …), not in the written order. It includes pop_menu, hot_key and none.
  static const Keys types = [] {
    Keys out;
    for (const auto& [type, keys] : KeyTable()) out.push_back(type);
    return out;
  }();
  return types;
}

// Only these four names return true; every other string, unknown ones included, returns false.
bool IsContainerType(std::string_view type) {
  return type == "panel" || type == "parent_panel" || type == "scroll_box" || type == "flash";
}

const std::vector<TEngineCommand>& EngineCommands() {
  // Argument kinds are plain strings: an empty one, "*", the two '@' forms, or object type names.
  // A '|' separates alternatives, as in html|html_grid and button|sp_button.
  static const TArgKind none{""}, any{"*"}, file{"@file"}, structure{"@struct"};
  static const TArgKind button{"button"}, spButton{"sp_button"}, media{"media"}, flash{"flash"}, html{"html"},
      htmlOrGrid{"html|html_grid"}, grid{"grid"}, label{"label"}, combo{"combo_box"}, tree{"tree"},
      treeEx{"tree_ex"}, split{"split"}, panel{"panel"}, parentPanel{"parent_panel"}, image{"image"},
      menu{"pop_menu"}, anyButton{"button|sp_button"};
  // Each entry gives the command name, then the kind of its first argument, then the kind of its
  // second. menu_show is the only entry whose second kind is not the empty one.
  static const std::vector<TEngineCommand> commands = {
      {"nil", none, none},
      {"click_but", button, none},
      {"click_spbut", spButton, none},
      {"spbutton_down", spButton, none},
      {"form_close", none, none},
      {"form_mini", none, none},
      {"form_maxi", none, none},
      {"form_show", structure, none},
      {"menu_del_favore", none, none},
      {"menu_show", menu, anyButton},
      {"media_load", media, file},
      {"media_pause", media, none},
      {"media_stop", media, none},
      {"media_play", media, none},
      {"flash_view", flash, none},
      {"flash_load", flash, file},
      {"flash_pause", flash, none},
      {"flash_play", flash, none},
      {"flash_stop", flash, none},
      {"run", none, none},
      {"html_back", html, none},
      {"html_forward", html, none},
      {"html_copy", html, none},
      {"html_sel_all", html, none},
      {"html_load", html, file},
      {"html_go_top", html, none},
      {"html_go_history", html, none},
      {"html_print", htmlOrGrid, none},
      {"html_preview", htmlOrGrid, none},
      {"grid_print", grid, none},
      {"label", label, none},
      {"combo_load", combo, file},
      {"tree_go_history", tree, none},
      {"tree_back", tree, none},
      {"tree_forward", tree, none},
      {"tree_del_favorite", tree, none},
      {"tree_add_favorite", tree, none},
      {"tree_go", tree, none},
      {"tree_next", tree, none},
      {"tree_prev", tree, none},
      {"tree_expand", tree, none},
      {"tree_collapse", tree, none},
      {"tree_show_or_hide", tree, none},
      {"tree_open", tree, none},
      {"treeex_add_favorite", treeEx, none},
      {"treeex_go", treeEx, none},
      {"treeex_check_all", treeEx, none},
      {"treeex_un_check_all", treeEx, none},
      {"treeex_show_or_hide", treeEx, none},
      {"treeex_next", treeEx, none},
      {"treeex_prev", treeEx, none},
      {"visible", any, none},
      {"enabled", any, none},
      {"split_show_or_hide", split, none},
      {"panel_show_or_hide", panel, none},
      {"parpanel_show_or_hide", parentPanel, none},
      {"spbutton_show_or_hide", spButton, none},
      {"button_show_or_hide", button, none},
      {"img_load", image, file},
      {"img_save_as", image, none},
      {"img_wallpaper", image, none},
      {"img_visible", image, none},
      {"img_print", image, none},
      {"sbutton_down", spButton, none},
      {"help_id", none, none},
      {"help", none, none},
      {"test", none, none},
  };
  // The vector is built once; FindEngineCommand hands out pointers into it, and they stay valid.
  return commands;
}

// The search is linear and stops at the first entry whose name is exactly equal, so the match is
// case-sensitive: "Tree_go" gives nullptr. The list holds no duplicate names, so each name matches
// at most one entry.
const TEngineCommand* FindEngineCommand(std::string_view name) {
  for (const TEngineCommand& c : EngineCommands())
    if (c.name == name) return &c;
  // A name that is not in the list gives nullptr.
  return nullptr;
}

}  // namespace vedar
