#pragma once
// The registration window family: one row of one catalogue at a time, typed or looked up by
// code, new rows from the catalogue's key source, save and delete with their audit rows. A
// member is a declaration; a member with rules of its own overrides a few hooks.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zx::forms {

enum class FonteChave {
    Gerador,      // the generator's next value is shown, taken when the row is applied
    MaiorMaisUm,  // the table's highest code plus one, stored as shown
    Texto,        // typed by the user (never generated)
};

struct DeclaracaoCadastro {
    QString tela;           // form name: the screen name of the privilege rows
    QString titulo;         // caption
    QString tela_consulta;  // the catalogue's lookup
    const char* tabela = "";
    bool por_empresa = false;
    FonteChave chave = FonteChave::Gerador;
    int largura_chave = 3;  // text keys: the characters a code may have
    QString rotulo_chave = QStringLiteral("Cadastro");
    QString formato_chave;              // integer keys: shown with this mask when not typed in
    QString rotulo_chave_vazia;         // typed keys: the key's name in the blank-key check
    // The key column, where the table does not key by CADASTRO (the states key by ESTADO).
    const char* coluna_chave = "CADASTRO";
    ui::Controle descricao;             // the description (an edit or a memo)
    std::vector<ui::Controle> extras;   // further fields, below the description
    QString rotulo_vazio;               // the blank-description check's label
    QString pergunta_exclusao;          // first line of the delete confirmation
    bool exclusao_pelo_codigo = false;  // second line: the code instead of the description
    QString item_exclusao;              // "... a Excluir não Informado ou Inexistente..."
    QString mensagem_inexistente;       // "Alterar" on a vanished row
    int nada_escolhido = 0;             // what codigo_retorno holds when the lookup chose none
    bool semente_descricao = true;      // the lookup starts from the description typed
    bool semente_chave = false;         // (without the description seed) from the code typed
    bool teclas_cadastro = true;        // F2 product lookup and Ctrl+H history
    bool origem_servidor = false;       // the lookup reads the server's copy (origem_dados)
    // A typed unknown code takes the generator from the table's highest code + 1 (every
    // company) on, not from the generator's next value.
    bool novo_pelo_maior = false;
    bool limpa_filtro_consulta = false;  // its own lookup opens without a caller's filter
    bool tem_inativo = true;             // the table has INATIVO (and the window its box)
    // New-row values besides INATIVO "1", set when the user may save.
    std::vector<std::pair<const char*, QString>> padroes;
    // After a save the row stays on screen as the stored row it now is (not "Limpar").
    bool mantem_apos_gravar = false;
    // Further fields (objectNames) where F4, F7 and F8 work as in the code and description.
    QStringList campos_teclas;
    bool teclas_descricao = true;  // F4, F7 and F8 work in the description too
    // The table's EMPRESA column names no owner (rows shared by every company): the walk crosses it.
    bool navega_todas_empresas = false;
    // A save of this catalogue never asks the administrator's password.
    bool sem_senha_prevencao = false;
    // The one row the window corrects (its key as text): "Limpar" shows it stored again, and no
    // row is started or deleted, so every save is a change to a stored row.
    QString registro_unico;
};

// What a window whose row is changed at length (with rows and files of its own) adds to the
// family: "Alterar" holds the row lock until the row is saved, cleared, left or closed, and
// clearing, walking, the lookup, a new code and closing ask before unsaved changes go.
struct GuardaAlteracoes {
    QString pergunta_inclusao;         // a new row not saved
    QString pergunta_alteracao;        // a stored row changed
    std::function<bool()> pendentes;   // the member's own rows and files not saved
    std::function<void()> descarta;    // drops them, after the row's changes (a refused lock)
    std::function<void()> consulta;    // the row's lookup ("..." and F4); the family's when empty
};

class JanelaCadastro : public ui::Janela {
    Q_OBJECT

public:
    JanelaCadastro(DeclaracaoCadastro declaracao, QWidget* parent = nullptr);
    ~JanelaCadastro() override;

    const DeclaracaoCadastro& declaracao() const { return d_; }
    db::ClientDataSet& dataSet() { return cds_; }
    int situacao_registro() const { return situacao_; }
    // The host's rule for its code fields: the row is being changed and may be saved.
    bool emAlteracao() const;

    void btnlimparClick();
    void btngravarClick();
    void btnalterarClick();
    void btnexcluirClick();
    void sbconsultaClick();
    void navega(const QString& direcao);
    void edtcadastroExit();

protected:
    // Hooks of members with rules of their own.
    // The opening's rights check: false stops the opening (and closes the window when
    // `fecha` stays true). The family asks for the user's right to consult the screen.
    virtual bool verificaAcesso(bool& fecha);
    virtual void novoRegistro() {}                 // after the family's new-row values
    virtual void valida();                         // the checks before a save (abort to stop)
    // A typed key with nothing in it.
    virtual bool chaveEmBranco();
    // What a save checks first: a typed key not blank, then the member's checks.
    void validaRegistro();
    virtual void aposAbrir() {}                    // a row was read
    virtual void aoLimpar() {}                     // "Limpar", before the new row starts
    virtual void antesGravar() {}                  // a real save, after the post (abort to stop)
    // Rows still being typed in a member's grids go into memory with the save (abort to stop).
    virtual void postaDigitados() {}
    virtual void antesExcluir() {}                 // before the delete question (abort: no change)
    virtual QString itemExclusao();                // the delete question's second line
    virtual void excluiDependentes() {}            // the shown row was marked deleted
    // The code in the key field as typed (a masked code keeps its blank positions).
    virtual QString chaveDigitada() const;
    // Applies what is pending (the row, and a member's dependent rows) in one transaction.
    virtual bool aplicaAlteracoes();

    // The guarded window (GuardaAlteracoes), set up once from the member's constructor.
    void guardaAlteracoes(GuardaAlteracoes g);
    // Locks the stored row shown (this company's, where the table is by company); refused, every
    // change goes and the error passes on. Nothing to lock on a new row.
    void bloqueia();
    void libera();
    bool bloqueado() const;
    // "Alterar" keeping the lock it takes through the row's reading.
    void altera();
    // The row as it stands counts as unchanged from here on.
    void fotografa();
    bool pendente();
    // True when nothing unsaved would go, or the user lets it go.
    bool podeDescartar();

    // Enter in a memo: the first breaks the line; a second in a row takes that break back and
    // answers true (the memo is to be left). Any other key (`memo` null) starts the count again.
    bool enterDuploMemo(QPlainTextEdit* memo);
    db::Provider& provider() { return provider_; }
    bool existe() const;                           // the row shown is a stored one
    ui::Formulario& formulario() { return *form_; }
    QWidget* controle(const QString& nome) const;
    void focaDescricao();
    QLineEdit* edtcadastro() const { return edtcadastro_; }

    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void FormShow();
    void cdsNewRecord();
    void cdsAfterOpen();
    bool carrega(const QString& direcao, const QString& chave);
    QString chaveAtual() const;
    bool chaveTexto() const { return d_.chave == FonteChave::Texto; }
    void fecha();
    void consultaGuardada();
    // Writes the text of the focused field into the row, as leaving the field would.
    void confirmaFoco();

    struct Guarda;
    DeclaracaoCadastro d_;
    db::Provider provider_;
    db::ClientDataSet cds_;
    std::unique_ptr<ui::Formulario> form_;
    int situacao_ = 1;
    int entersMemo_ = 0;
    bool mostrada_ = false;
    QLineEdit* edtcadastro_ = nullptr;
    QWidget* descricao_ = nullptr;
    QToolButton* sbconsulta_ = nullptr;
    QToolButton* btnAnterior_ = nullptr;
    QToolButton* btnProximo_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnalterar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    std::unique_ptr<Guarda> guarda_;
};

}  // namespace zx::forms
