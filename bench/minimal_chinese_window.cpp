// A second yardstick: the smallest Qt Widgets program that shows a window with Chinese text, so
// that it loads a CJK font as any window of a Chinese interface must.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("欢迎使用"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
