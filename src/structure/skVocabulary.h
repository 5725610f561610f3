#pragma once
// What a structure file may say: the object types with the keys each applies, and the engine's
// own commands with what their arguments name. The engine reads its keys and runs its commands
// through these tables, and the lint checks a file against the same ones.
#include <string_view>
#include <vector>

namespace vedar {

// The keys every object takes in the common pass.
const std::vector<std::string_view>& CommonKeys();

// The type pass's keys of a type (without the common ones); nullptr for a type the engine does
// not know. `hot_key` and `none` take any key: their list is empty and AnyKey says so.
const std::vector<std::string_view>* TypeKeys(std::string_view type);
bool AnyKey(std::string_view type);
// True when the type pass of the type applies the key (lower-cased), or the common pass does.
bool IsTypeKey(std::string_view type, std::string_view key);
// Every type keyword, in the engine's order.
const std::vector<std::string_view>& ObjectTypes();
// Types whose objects hold other objects (a `master` may name them).
bool IsContainerType(std::string_view type);

// What one argument of a command names: nothing to check (text, a number, a value), any object
// of the file, objects of the types listed ("html|html_grid"), a structure file, or a file.
struct TArgKind {
  std::string_view types;  // "" nothing to check; "*" any object; "@struct", "@file"; else types
};

struct TEngineCommand {
  std::string_view name;
  TArgKind first;
  TArgKind second;
};

// The engine's command of that (lower-cased) name, or nullptr: any other command goes to the
// application.
const TEngineCommand* FindEngineCommand(std::string_view name);
const std::vector<TEngineCommand>& EngineCommands();

}  // namespace vedar
