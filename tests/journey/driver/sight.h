#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a user would make of the screen.

namespace velmix {

class Object;

/// The active objects below `scope` that a name means, the one that is drawn last first.
///
/// A name is an object's own, which may hold a "/". Or it is "A/B": B anywhere within A. Or it is "A/N": of
/// the objects named "Item" within A the Nth, counting from 1, and for 0 the one named "Blank".
std::vector<Object*> FindNamed(Object& scope, std::string_view name);

/// Whether some of it is to be seen, or would be if its list were scrolled, and no page covers it.
bool Shows(const Object& object);

/// Whether the pictures of that name that lie in view all show one, and there is at least one.
bool AllPictured(Object& scope, std::string_view name);

/// The texts that show whole.
std::vector<std::string> ShownTexts(const Object& root);
/// Those that show only in part, ended by an ellipsis.
std::vector<std::string> CutTexts(const Object& root);

/// The scene, its texts and the controls that can be tapped, for the report of a failure.
std::string DescribeScreen(const Object& root);

}  // namespace velmix
