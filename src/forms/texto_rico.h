#pragma once
// The rich-text editor's tool bars (font, size, bold, italic, underline, alignment, bullets and,
// when asked, open, undo, cut, copy and paste) and the editor's binding to a text field.

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QTextEdit;

namespace zx {
namespace db {
class ClientDataSet;
}
namespace ui {
class LigacaoCampo;
}

namespace forms {

struct OpcoesTextoRico {
    QString fonte = QStringLiteral("Arial");
    int tamanho = 10;
    int tamanho_minimo = 6;
    int tamanho_maximo = 36;
    int passo_tamanho = 2;
    // The bar of open, undo, cut, copy and paste above the format bar.
    bool edicao = false;
    // Of the styles only bold: italic, underline, the alignments and bullets stay disabled.
    bool somente_negrito = false;
    // After a change the editor's own signal may not report (a format, a loaded file): the
    // caller stores the text.
    std::function<void()> mudou;
};

class BarraTextoRico : public QWidget {
public:
    BarraTextoRico(QTextEdit* editor, OpcoesTextoRico opcoes, QWidget* pai = nullptr);

protected:
    // The workstation's fonts are listed the first time the bar shows.
    void showEvent(QShowEvent* e) override;

private:
    void abreArquivo();

    QTextEdit* editor_;
    OpcoesTextoRico opcoes_;
    QComboBox* fonte_ = nullptr;
    bool fontesListadas_ = false;
};

// Binds the editor to a text field: as RTF when `rtf`, else its plain text only.
ui::LigacaoCampo* ligaTextoRico(QTextEdit* editor, db::ClientDataSet& ds, const std::string& campo, bool rtf);

}  // namespace forms
}  // namespace zx
