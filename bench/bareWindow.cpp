// The start-up benchmark's anchor: a bare Qt Widgets window (a main window with a menu and a
// label), started the same way as the program so that the two can be set side by side.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: bench_bare_window\n"
                "Shows a main window with a menu and a label and waits until it is closed; the\n"
                "start-up benchmark (bench/startup.sh) measures it against the program.");
      return 0;
    }
    std::fprintf(stderr, "bench_bare_window: unknown option %s\n", argv[i]);
    return 2;
  }
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
  file->addAction(QStringLiteral("Выход"), &window, &QWidget::close);
  window.setCentralWidget(new QLabel(QStringLiteral("Пустое окно"), &window));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
