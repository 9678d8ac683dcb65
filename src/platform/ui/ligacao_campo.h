#pragma once
// Edits, check boxes and combo boxes bound to a field of a client dataset: they show the
// current row, write what the user types into it (putting the dataset in edit), and follow
// scrolls, inserts, posts, cancels and changes made in code.
//
// Bind after assigning the dataset's own event handlers where possible; the binding chains
// onto them (see FonteDados).

#include "platform/ui/fonte_dados.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zx::db {
class ClientDataSet;
class Field;
}  // namespace zx::db

namespace zx::ui {

struct FormatoCampo {
    QString exibicao;  // number mask shown while the control is not being edited (",0.00")
    QString edicao;    // number mask while editing (empty: no thousands dots)
    QString mascara;   // edit mask, "#" a digit ("##/##/####")
};

class LigacaoCampo : public QObject, public OuvinteDados {
    Q_OBJECT

public:
    ~LigacaoCampo() override;

    db::Field* campo() const;  // null while the dataset is closed or lacks the field
    const std::string& nomeCampo() const { return nome_; }
    // Binds the control to another field of the same dataset (a box whose meaning changes with
    // the record's kind) and shows that field's value.
    void trocaCampo(const std::string& campo);
    QWidget* controle() const { return controle_; }

    // Read-only by the window's choice; a field marked read-only, a calculated field or a
    // closed dataset make the control read-only as well.
    void defineSomenteLeitura(bool sim);
    bool somenteLeitura() const;
    // Background of an editable control (a required field's colour, say); read-only
    // controls take the window's face colour.
    void defineCor(const QColor& cor);

    // Shows the current row's value (also done at every dataset event).
    void mostra();
    // Writes the control's value into the current row; false when the text did not read.
    bool grava();
    // Writes what was typed and not yet written, as leaving the control does; a control that
    // writes as it changes has nothing pending.
    virtual void confirmaPendente() {}

    void avisoDados(AvisoDados aviso, int campo) override;

protected:
    LigacaoCampo(QWidget* controle, db::ClientDataSet& ds, std::string campo);
    virtual void mostraValor(db::Field* campo) = 0;
    virtual bool gravaValor(db::Field& campo) = 0;
    virtual void aplicaSomenteLeitura(bool sim) = 0;
    // Puts the dataset in edit before a value goes in; false when it cannot take one.
    bool preparaEdicao();
    void atualizaEstado();

    QWidget* controle_;
    std::shared_ptr<FonteDados> fonte_;
    std::string nome_;
    bool somenteLeitura_ = false;
    QColor cor_;
};

// How far a masked code is filled. Its groups are the runs of input positions between the
// mask's separators; a code is complete when every group is filled, or, for the code of a
// tree (whose groups are its levels), when its leading groups are filled and the rest blank.
// A group typed in part, or skipped, leaves it incomplete.
enum class Preenchimento { Vazio, Completo, Incompleto };
// `mascara` as an edit's input mask ("9.999.99;_") or a "#" mask; `texto` with or without the
// blank positions.
Preenchimento preenchimento(const QString& texto, const QString& mascara, bool arvore = false);
// What a masked edit holds (as a code of a tree when marked so).
Preenchimento preenchimento(const QLineEdit* edit);
// Marks the masked edit as holding a code, which is then never written into its field in part
// (a telephone or a postcode, whose last positions may stay blank, is not marked); `arvore`:
// the code of a tree, whose trailing blank groups are a higher level.
void marcaCodigoMascarado(QLineEdit* edit, bool arvore = false);
// When the masked edit holds an incomplete code: shows the system's message, clears the edit
// and answers true.
bool recusaCodigoIncompleto(QLineEdit* edit);

// The binding of a control; null when it has none.
LigacaoCampo* ligacaoDe(QWidget* controle);

LigacaoCampo* ligaEdit(QLineEdit* edit, db::ClientDataSet& ds, const std::string& campo,
                       FormatoCampo formato = {});
// A check box storing one of two values ("2"/"1", "Sim"/"Não").
LigacaoCampo* ligaCheckBox(QCheckBox* caixa, db::ClientDataSet& ds, const std::string& campo,
                           const QString& marcado = QStringLiteral("2"),
                           const QString& desmarcado = QStringLiteral("1"));
// A combo box whose items stand for stored values, in the same order; without values the
// item texts are stored. A value with no item shows no item.
LigacaoCampo* ligaComboBox(QComboBox* combo, db::ClientDataSet& ds, const std::string& campo,
                           const QStringList& itens, const QStringList& valores = {});

}  // namespace zx::ui
