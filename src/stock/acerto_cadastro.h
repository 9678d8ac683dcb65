#pragma once
// The two windows that walk the products and customers still to be checked for the fiscal
// files (ACERTO_CADASTRO "1"), each with its lookup of the pending rows.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zx {
struct EtapasGravacao;
}
namespace zx::catalogos {
struct Membro;
}
namespace zx::forms {
struct Catalogo;
class CampoCodigo;
}

namespace zx::estoque {

void registra_telas_acerto();
// A column of the company in use (its settings), as text.
QString coluna_empresa(const char* coluna);
// The lookups of the pending rows, for the screen registry and the lookup family's table.
catalogos::Membro membro_consulta_produto_acerto();
catalogos::Membro membro_consulta_pessoa_acerto();

// What both windows share: one row of their registration at a time, found by the code field at
// the top, the row's coded fields with their lookups and registrations, and a save filed under
// the full registration's screen. "Gravar" follows this window's own save right.
class JanelaAcerto : public ui::Janela {


public:
    JanelaAcerto(QWidget* pai, const QString& tela, const QString& titulo, QString tela_auditoria, const char* tabela);
    ~JanelaAcerto() override;

    void btnlimparClick();
    void btngravarClick();

protected:
    db::ClientDataSet& registro() { return cds_; }
    db::Provider& provider() { return provider_; }
    QLineEdit* edtchave() const { return edtchave_; }
    QBoxLayout* corpo() const { return corpo_; }
    // The code field (a plain edit, digits only when asked), with its "Consulta" button.
    void montaChave(const char* nome, const QString& rotulo, bool so_digitos);
    void montaBotoes();
    // A code field of the row (or of `ds`) with its lookup button and read-only description.
    forms::CampoCodigo* campoCodigo(QBoxLayout* onde, const char* nome, const QString& rotulo, const char* campo,
                                    const char* nome_descricao, const QString& rotulo_descricao,
                                    const char* campo_descricao, forms::Catalogo cat, int largura = 80,
                                    db::ClientDataSet* ds = nullptr);
    bool carregado();
    // Reads the row by its code; false (and an empty row) when there is none.
    bool le(int codigo);
    // The window's caption and the audit screen in force again, after a child window.
    void retomaTela();
    // Applies the row's changes (and `outros`) as one save; the changes stay when it fails.
    bool salva(const std::vector<db::ClientDataSet*>& outros, const EtapasGravacao& etapas);
    // A field the save requires, its blank check's caption and control; `digitos`: only its digits
    // count (a masked field left as its mask is blank).
    struct Exigido {
        const char* campo;
        const char* legenda;
        const char* controle;
        bool digitos = false;
    };
    // Each required field in turn: a blank one is told, focused, and stops the save.
    void exige(const std::vector<Exigido>& campos);
    // A field of the row as trimmed text (empty when null).
    QString texto(const char* campo);
    // Shows the message, focuses the control and stops the action.
    [[noreturn]] void recusa(const QString& mensagem, const QString& controle);

    virtual void parametrosLeitura(int codigo) = 0;
    virtual void grava() = 0;        // the checks and the save
    virtual void aoLimpar() {}       // the window's own free fields
    virtual void aposLer() {}        // a row was read (or the empty one started)
    virtual void consultaChave() = 0;  // "Consulta" and F4 in the code field
    virtual void cadastroChave() = 0;  // F3 in the code field
    virtual void pesquisaChave() = 0;  // Enter in the code field

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void reject() override;

private:
    void prepara();

    QString tela_;
    QString tela_auditoria_;
    db::Provider provider_;
    db::ClientDataSet cds_;
    QBoxLayout* corpo_ = nullptr;
    QLineEdit* edtchave_ = nullptr;
    QToolButton* sbconsulta_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    bool pode_gravar_ = false;
    std::vector<forms::CampoCodigo*> campos_;
};

}  // namespace zx::estoque
