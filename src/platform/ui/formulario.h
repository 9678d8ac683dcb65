#pragma once
// A window's data fields declared one line each, in the manner of a layout builder:
//
//   Formulario f(this, cds);
//   f.adiciona(edit("edtdescricao", "Descrição do Ramo de Atividade", "DESCRICAO", 407)
//                  .maiusculas().obrigatorio());
//   f.adiciona(check("cbinativo", "Inativo", "INATIVO"));
//
// Each line makes the label and the control (objectName, width, binding to the dataset's field)
// in tab order. Edits take the system's look while focused: bold on pale yellow.

#include "platform/ui/ligacao_campo.h"

#include <QPointer>

#include <QString>
#include <QStringList>

#include <map>
#include <string>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace zx::db {
class ClientDataSet;
}

namespace zx::ui {

struct Controle {
    enum class Tipo { Edit, Check, Combo, Memo };
    Tipo tipo = Tipo::Edit;
    QString nome;
    QString rotulo;
    std::string campo;
    int largura = 0;
    int altura = 0;
    bool emMaiusculas = false;
    bool exigido = false;
    bool emNegrito = false;
    bool digitavel = false;  // combo: typing allowed
    int tamanhoMaximo = 0;
    FormatoCampo formato;
    QStringList itens, valores;
    QString marcado = QStringLiteral("2"), desmarcado = QStringLiteral("1");

    Controle& maiusculas() { emMaiusculas = true; return *this; }
    // Label in red, as required fields show.
    Controle& obrigatorio() { exigido = true; return *this; }
    Controle& negrito() { emNegrito = true; return *this; }
    Controle& maximo(int n) { tamanhoMaximo = n; return *this; }
    Controle& comFormato(FormatoCampo f) { formato = std::move(f); return *this; }
    Controle& comDigitacao() { digitavel = true; return *this; }
};

Controle edit(const char* nome, const QString& rotulo, const char* campo, int largura);
Controle check(const char* nome, const QString& rotulo, const char* campo);
Controle combo(const char* nome, const QString& rotulo, const char* campo, int largura,
               QStringList itens, QStringList valores = {});
Controle memo(const char* nome, const QString& rotulo, const char* campo, int largura, int altura);

class Formulario {
public:
    Formulario(QWidget* janela, db::ClientDataSet& ds);

    // Adds the control (label above it) to `onde`, or to the form's own column.
    QWidget* adiciona(const Controle& c, QBoxLayout* onde = nullptr);
    QVBoxLayout* layout() const { return coluna_; }
    LigacaoCampo* ligacao(const QString& nome) const;
    QLabel* rotulo(const QString& nome) const;

private:
    QWidget* janela_;
    db::ClientDataSet& ds_;
    QVBoxLayout* coluna_;
    // The bound controls: a control may be bound anew, its binding is read from it.
    std::map<QString, QPointer<QWidget>> ligados_;
    std::map<QString, QLabel*> rotulos_;
};

// The focused look of the system's edits (bold, pale yellow: 9961469 in the BGR order).
void aplicaEstiloFoco(QWidget* controle);
// The edit is never narrower than it takes to show `amostra` whole in its own font.
void larguraParaTexto(QLineEdit* edit, const QString& amostra);
// Letters typed become upper case in the system's code page, accented ones included.
void aplicaMaiusculas(QLineEdit* edit);
void aplicaMaiusculas(QPlainTextEdit* memo);
QString maiusculasCodigoPagina(const QString& texto);
// In a memo Enter makes a line break; a second Enter in a row takes it back and moves to the
// next control.
void aplicaEnterMemo(QPlainTextEdit* memo);
// Moves the focus to the control after `controle` in the tab chain (past a memo's own parts).
void focaProximoControle(QWidget* controle);
// A memo bound to a text field.
LigacaoCampo* ligaMemo(QPlainTextEdit* memo, db::ClientDataSet& ds, const std::string& campo);

}  // namespace zx::ui
