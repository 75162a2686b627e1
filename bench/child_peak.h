// Peak memory of one piece of work, measured in a child process so that nothing else the
// benchmark holds counts: the benchmark runs its own binary again with arguments that make it do
// that work alone. The child forgets the peak it inherited from the parent (Linux keeps the high
// water mark across fork and exec), does the work and prints its peak resident set size.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdio>

// In the child, before the work: the high water mark becomes what the process holds now.
inline void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// In the child, after the work: the process's peak resident set size in bytes (VmHWM).
inline double PeakMemoryBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').front().toDouble() * 1024;
  }
  return -1;
}

inline void PrintPeakMemory() {
  std::printf("%.0f\n", PeakMemoryBytes());
}

// In the parent: the peak that this binary, run again with `args`, prints; -1 when it failed.
inline double ChildPeakBytes(const QStringList& args) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), args);
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
      child.exitCode() != 0) {
    return -1;
  }
  bool ok = false;
  const double bytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? bytes : -1;
}
