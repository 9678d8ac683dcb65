#pragma once
// What the administration window tests share: every screen of the program registered, as the
// program does at start-up.

#include "support/janela_teste.h"

#include <QString>

#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

class QDialog;
class QLineEdit;

// Readable failures: texts as UTF-8.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) {
        *os << "\n  \"" << s.toStdString() << '"';
    }
    *os << " }";
}

namespace zx::test {

class AdminTest : public JanelaTest {
protected:
    void SetUp() override;
    std::unique_ptr<QDialog> abreTelaAdmin(const QString& tela);
};

// The settings window's tests: the prevention password answered, company 1 named and ready to
// save, the picture chooser unset again after each test.
class ConfiguracoesEmpresaTest : public AdminTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A column of company 1 as text.
    QString coluna(const char* c);
};

// A key pressed on a named control (through the window) opens `tela` once, and the window's
// caption is in force again when it closes.
struct TeclaAbreTela {
    const char* controle;
    int tecla;
    const char* tela;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
void confereTeclasAbremTelas(Driver& d, const std::vector<TeclaAbreTela>& casos);

// Brings the pages holding the control to the front.
void mostraPaginaDe(QWidget* w);
// Types into an edit as the user does when it can be reached, else sets its text and finishes
// the edit, as leaving it would.
void preencheEdit(Driver& d, QLineEdit* e, const QString& texto);

// The rows a grid shows, columns joined by '|'.
QStringList linhasDaGrade(QWidget* janela, const QString& grade);
// Picks an item of a drop-down list as the user does.
void escolheItem(Driver& d, const QString& lista, int indice);

}  // namespace zx::test
