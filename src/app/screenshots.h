// Pictures of every window, for the README and for anyone who wants to see the program without
// running it: each window rendered to a PNG named after it, each tab of the panel on its own.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

class Navigator;

// Renders every window into `dir` (created when missing) and returns the files written, or an
// empty list when `dir` cannot be written. The windows are shown while they are rendered. When
// the navigator has a document open, the panel shows it, and its preview once rendered.
QStringList WriteScreenshots(Navigator& navigator, const QString& dir);

}  // namespace app
