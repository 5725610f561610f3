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
// Settings that are possible but most likely slips go to `warnings` when it is given.
std::vector<std::string> CheckCourse(const std::string& course, std::vector<std::string>* warnings = nullptr);

// Prints the faults, then the warnings, then "ok" when there is no fault; 0 only then. With
// `strict` a warning is a fault.
int RunCheckCourse(const std::string& course, std::ostream& out, bool strict = false);

}  // namespace vedar
