// The toolkit's marker of an empty real entry field: the value a real field
// shows as blanks, and stores when its text is emptied. A plain constant, so
// that a program variable bound to a real field can start empty without
// knowing the widgets.
#pragma once

namespace ui {

// -1.501e38, the Real6 bytes FF F5 BB 6A D8 E1.
inline constexpr double EmptyReal = -0xE1D86ABBF5p87;

}  // namespace ui
