#pragma once
// The program's icon, which every window shows (the program sets it as the
// application's window icon).

class QIcon;

namespace pelkaron {

/// The program's icon. A placeholder drawn here (a coil's tube through its
/// fins on a blue tile) until the package brings the real one.
QIcon ProgramIcon();

} // namespace pelkaron
