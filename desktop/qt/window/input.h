#pragma once

class QEvent;

namespace velmix {

class Screen;

/// Gives the screen a pointer, wheel, key or input-method event. False for an event of any other kind.
bool DeliverInput(QEvent& event, Screen& screen);

}  // namespace velmix
