#pragma once
// The movement window family: a header typed first, then its lines in item grids, over the
// family's record (RegistroMovimento). "Limpar" starts a new record under the next number; a
// number typed opens the stored record or starts a new one under it; previous and next step
// through the stored ones; "Alterar" locks a stored record and opens its fields; entering a
// grid checks the header and posts it into memory, and only "Gravar" with the keyboard focus
// stores header and lines in one transaction. A member declares its fields and columns and
// overrides the few hooks where its rules differ.

#include "forms/movimento.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace zx::ui {
class GradeItens;
class LigacaoCampo;
}  // namespace zx::ui

namespace zx::forms {

// A header column kept as the sum of a line column, rounded, after every post and deletion
// of a line (0 once the last line goes).
struct TotalMovimento {
    std::string linha;      // the line column summed
    std::string cabecalho;  // the header column that shows it
    int casas = 2;
};

struct DeclaracaoGradeMovimento {
    QString nome;                          // the grid's control name
    std::size_t detalhe = 0;               // which of the record's line datasets it shows
    std::vector<ui::ColunaGrade> colunas;  // column 0 is the entry column
    std::set<int> decimais;                // columns of amounts: "." typed is ","
    // Column skipping: the column a cell entered hands over to (itself: it stays).
    std::function<int(int coluna)> salto;
    // F3 opens a column's registration window (always); F4 its lookup (only while editing).
    std::map<int, std::function<void()>> registro;
    std::map<int, std::function<void()>> consulta;
    // Delete's question on the current line; no question: Delete is not offered.
    std::function<QString(db::ClientDataSet& linha)> pergunta_exclusao;
    std::vector<TotalMovimento> totais;
    std::string numeracao = "SEQ";  // the line column a new line is numbered in (highest + 1)
};

struct DeclaracaoJanelaMovimento {
    DeclaracaoMovimento registro;
    QString titulo;  // caption
    QString rotulo_numero = QStringLiteral("Número");
    int digitos_numero = 0;               // the number shown zero-padded to this width
    std::vector<ui::Controle> cabecalho;  // header fields; the first takes the focus
    std::vector<DeclaracaoGradeMovimento> grades;
    QString item;                // "<item> não Informado ou Inexistente. Verifique..."
    QString aviso_inexistente;   // that warning in the window's own words, when it has them
    QString pergunta_inclusao;   // closing a new record with changes
    QString pergunta_alteracao;  // closing a stored record with changes
    // Opens on the document another window handed over in numero_documento; a window nobody
    // hands one to always opens clean (the number may be left from another document kind).
    bool abre_documento_entregue = true;
    // The number line (typing, previous, next) and "Alterar": off for a window that only ever
    // shows the one record handed to it and opens it for change itself.
    bool navegacao = true;
};

class JanelaMovimento : public ui::Janela {
    Q_OBJECT

public:
    explicit JanelaMovimento(DeclaracaoJanelaMovimento declaracao, QWidget* parent = nullptr);
    // Over the member's own record (its datasets and apply) instead of one made from the
    // declaration; the declaration still names the screen, the key and the grids.
    JanelaMovimento(DeclaracaoJanelaMovimento declaracao,
                    std::unique_ptr<RegistroJanelaMovimento> proprio, QWidget* parent = nullptr);
    ~JanelaMovimento() override;

    const DeclaracaoJanelaMovimento& declaracao() const { return d_; }
    RegistroJanelaMovimento& registro() { return *registro_; }
    db::ClientDataSet& cabecalho() { return registro_->cabecalho(); }
    ui::GradeItens& grade(std::size_t i) { return *grades_.at(i).teclas; }
    QTableView* tabela(std::size_t i) const { return grades_.at(i).tabela; }
    // The record is being typed or changed: "Alterar" is off and "Gravar" on.
    bool emEdicao() const;

    // Any control of the window by name ("edtnumero", "btngravar", a member's own ...), the
    // label and the binding of a header field.
    QWidget* campo(const QString& nome) const;
    QLabel* rotulo(const QString& nome) const;
    ui::LigacaoCampo* ligacao(const QString& nome) const;
    // Focus on a control, switching to the tab it stands on.
    void focaCampo(const QString& nome);

    // A member's tabs (montaAbas), by its own enumeration of them in the order they stand.
    QTabWidget* abas() const { return abas_; }
    template <class Aba>
    requires std::is_enum_v<Aba> QWidget* pagina(Aba aba) const {
        return paginaAba(static_cast<std::size_t>(aba));
    }
    template <class Aba>
    requires std::is_enum_v<Aba>
    void mostraAba(Aba aba, bool visivel) { mostraPagina(static_cast<std::size_t>(aba), visivel); }
    template <class Aba>
    requires std::is_enum_v<Aba>
    bool abaVisivel(Aba aba) const { return paginaVisivel(static_cast<std::size_t>(aba)); }
    template <class Aba>
    requires std::is_enum_v<Aba>
    void selecionaAba(Aba aba) { selecionaPagina(static_cast<std::size_t>(aba)); }

    // Takes the stored record's lock; another holding it: the focus goes to the number and the
    // database's error passes on (every pending change already dropped by the record).
    void bloqueiaRegistro();
    // Enter pressed in a memo starts its count afresh.
    void zeraContadorEnterMemo() { enterMemo_ = 0; }

    void btnlimparClick();
    void btngravarClick();
    void btnalterarClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void edtnumeroExit();
    // Every non-key field of the header and the lines editable, or read only.
    void libera_edicao_campos();
    void bloqueia_edicao_campos();
    // "Excluir": the stored record shown, read again, goes with its lines after the question
    // (`pergunta` and the header's `campo_descricao`), the lock taken and let go first; a
    // refusal of the database is shown by the save. Nothing stored on screen: `item`'s warning.
    // Every way ends in a new record.
    void exclui_gravado(const QString& pergunta, const std::string& campo_descricao,
                        const QString& item);
    // The number's lookup `tela`, seeded with the number shown: the stored record it answers is
    // opened (gone meanwhile: a new record); nothing chosen changes nothing.
    void consultaNumero(const QString& tela);

protected:
    // The leading key values of a new record (the number is the record's); the company by default.
    virtual std::vector<db::Value> chaveInicial() const;
    virtual void novoRegistro() {}  // a new header's own defaults, with the right to save
    virtual void valida() {}       // "Gravar"'s checks, before the header is posted (abort to stop)
    virtual void podeAlterar() {}  // "Alterar" on the re-read record (abort to refuse)
    virtual void antesGravar() {}  // a real save, before the apply (abort to stop)
    virtual void aposGravar() {}   // after a successful apply, before "Limpar"
    // A member that keeps the saved record on screen instead of starting a new one.
    virtual bool mantemGravado() const { return false; }
    // A save past antesGravar that stored nothing: the password, the lock or the database refused.
    virtual void gravacaoRecusada() {}
    virtual void antesLimpar() {}  // "Limpar" (not a typed number) before the record is emptied
    // A grid whose line still being typed is dropped at "Gravar" rather than kept.
    virtual bool descartaLinhaAoGravar(std::size_t /*detalhe*/) const { return false; }
    ui::Formulario& formulario() { return *form_; }
    QWidget* controle(const QString& nome) const;
    bool alterado();  // typed or changed since the record was shown (the closing question)
    // Where a member with a larger layout puts its own controls: the window's column (number
    // line, header fields, grids, buttons), the number line and the button row.
    QVBoxLayout* layoutJanela() const { return layout_; }
    QHBoxLayout* layoutNumero() const { return linhaNumero_; }
    QHBoxLayout* layoutBotoes() const { return linhaBotoes_; }
    // The record just opened (stored) shown as such: "Alterar" by the right to save, fields read
    // only.
    void mostraGravado();
    // The stored record shown read again before a change or a deletion; false when there is
    // none: no number, a new record, or one another station deleted meanwhile.
    bool releGravado();
    // The control a new or opened-for-change record puts the focus on: the first header field.
    virtual QWidget* primeiroCampo() const;
    // A row of header controls, each with its label above; a code field named in `consultas`
    // gets its lookup button ("sb" + the field's name without "edt") beside it, which calls
    // `consulta` with the field's name when one is given.
    struct LinhaCabecalho {
        std::vector<ui::Controle> controles;
        std::vector<QString> consultas;
    };
    void adicionaLinha(QBoxLayout* onde, const LinhaCabecalho& linha,
                       const std::function<void(const QString& campo)>& consulta = {});
    // A read-only display of the window's own (not bound to the header), its label above.
    QLineEdit* exibicao(QBoxLayout* onde, const char* nome, const QString& rotulo, int largura);
    QToolButton* botaoConsulta(const QString& nome);             // "...", out of the focus chain
    QPushButton* botao(const char* nome, const QString& texto);  // never the default button
    // The tab widget `nome` with one page (a column layout) for each object name and caption.
    QTabWidget* montaAbas(const QString& nome,
                          const std::vector<std::pair<QString, QString>>& paginas);
    // Enter pressed in a memo, for a member's event filter (any event of its controls):
    // Fora, not such a press; Quebra, its line break stays (the first press, or the same press
    // handed on again by the memo); Segundo, the second in a row, its line break taken back.
    enum class EnterMemo { Fora, Quebra, Segundo };
    EnterMemo enterMemo(QWidget* w, const QEvent* evento);

    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Grade {
        QTableView* tabela = nullptr;
        ui::ModeloGrade* modelo = nullptr;
        ui::GradeItens* teclas = nullptr;
    };
    void monta();
    void FormShow();
    void mostraNovo();
    void aplicaEdicao();
    void atualizaTela();
    std::vector<db::Value> chaveCom(int numero) const;
    void focaPrimeiroCampo();
    bool teclaGrade(std::size_t i, int tecla, Qt::KeyboardModifiers mods);
    void descarta();
    void somaCabecalho(std::size_t grade);
    std::vector<db::Value> valoresCabecalho();
    QWidget* paginaAba(std::size_t i) const;
    void mostraPagina(std::size_t i, bool visivel);
    bool paginaVisivel(std::size_t i) const;
    void selecionaPagina(std::size_t i);

    DeclaracaoJanelaMovimento d_;
    std::unique_ptr<RegistroJanelaMovimento> registro_;
    std::unique_ptr<ui::Formulario> form_;
    std::vector<Grade> grades_;
    std::vector<db::Value> retrato_;  // the header as shown
    bool camposLiberados_ = false;
    // Shown as a new record: a member that wrote it meanwhile (rows saved as they are read)
    // still asks no prevention password and closes with the new record's question.
    bool inclusao_ = false;
    bool mostrada_ = false;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* linhaNumero_ = nullptr;
    QHBoxLayout* linhaBotoes_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QToolButton* btnAnterior_ = nullptr;
    QToolButton* btnProximo_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnalterar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    QTabWidget* abas_ = nullptr;
    std::vector<QWidget*> paginas_;
    int enterMemo_ = 0;
    const QEvent* ultimoEnterMemo_ = nullptr;
};

}  // namespace zx::forms
