#pragma once
// The course checker for authors: reads a whole course (a folder or an archive) the way the
// program would and lists every fault it finds, one line each. Nothing on the machine changes.
#include <ostream>
#include <string>
#include <vector>

namespace vedar {

// The faults of the course, each "where: what" in UTF-8; empty when the course is clean.
// `course` is a folder or an archive (UTF-8 path); empty: interface.dat beside the program.
// Needs a QApplication (the exam pages are laid out to fill in and check their answers).
std::vector<std::string> CheckCourse(const std::string& course);

// Prints the faults, or "ok" when there are none; 0 only for a clean course.
int RunCheckCourse(const std::string& course, std::ostream& out);

}  // namespace vedar
