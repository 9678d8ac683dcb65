#pragma once
// The lookup window family: a catalogue's rows in a grid, searched by code or description,
// read in packets of 30 from the search value in the direction of travel (or, for small
// catalogues with long texts, read whole into memory), handing the chosen code back.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zx::db {
class Statement;
}

namespace zx::forms {

// A grid column of a lookup with more than code and description.
struct ColunaConsulta {
    const char* campo;
    QString titulo;
    int largura = 100;
    bool visivel = true;  // hidden columns are read for the row colours
    QString formato{};    // number mask (",0.00")
};

// One way of searching a lookup with several (name, trade name, city...), each behind its own
// check box; with none ticked the search is by code.
struct ModoPesquisa {
    const char* caixa;                 // the check box's objectName ("cbnome")
    QString rotulo;                    // "Pesquisar pelo Nome ( F2 )"
    int tecla = 0;                     // the function key toggling the box
    const char* expressao;             // the column in the statement ("P.NOME")
    const char* campo;                 // the column in the dataset ("NOME")
    const char* desempate = "";        // statement order after the column ("P.CADASTRO")
    const char* desempate_campo = "";  // the same for the client index ("CADASTRO")
    QString titulo_prompt{};           // empty: the grid column's title
    QString tipo_prompt = QStringLiteral("ftString");
    int tamanho_prompt = 0;
    bool contem = false;               // a text starting with "*" searches the column containing it
    bool igualdade = false;            // the number typed, compared for equality, no order
    bool hifen = false;                // a text starting with "-" is a LIKE pattern as typed
    bool vazio_lista_tudo = false;     // (equality) a blank text adds no condition
    enum class Valor { Texto, Inteiro, Decimal } valor = Valor::Texto;
};

// A search box over a column with its tie-breakers and the prompt's length, as most lookups
// over documents declare theirs.
ModoPesquisa modo_pesquisa(const char* caixa, const char* rotulo, int tecla, const char* expressao, const char* campo,
                           const char* desempate, const char* desempate_campo, int tamanho);

struct DeclaracaoConsulta {
    QString tela;
    QString titulo;
    const char* tabela = "";
    bool por_empresa = false;
    const char* expressao_empresa = "EMPRESA";  // the company column, qualified over joins ("P.EMPRESA")
    bool chave_texto = false;           // the code is text: compared and handed back as text
    const char* campo_descricao = "DESCRICAO";
    int tamanho_descricao = 50;
    QString titulo_codigo = QStringLiteral("Cadastro");
    QString titulo_descricao;
    QString rotulo_pesquisa = QStringLiteral("Pesquisar pela Descrição ( F2 )");
    const char* colunas_extras = "";    // read and not shown (", COMPRA_PARA_COMERCIALIZACAO")
    bool tem_inativo = true;            // the table has INATIVO
    bool tecla_f12 = true;              // F12 toggles the inactive filter (neither it nor flag: no box)
    int nada_escolhido = 0;
    bool digito_troca_campo = true;     // a typed digit or letter switches the search field
    bool frente_caixa = false;          // reads the till's database when origem_dados says so
    bool em_memoria = false;            // whole list in memory, long texts cut, detail memo
    bool sem_novo = false;              // documents made in their own windows: no "Novo" here
    QString tipo_prompt_codigo;         // the code prompt's field word (a mask's dots), empty: by the key
    int tamanho_prompt_codigo = 0;
    // Lookups over joins and several columns (all empty: code and description of `tabela`).
    const char* selecao = "";               // "SELECT ... FROM ... LEFT JOIN ..." without WHERE
    const char* expressao_codigo = "CADASTRO";
    const char* expressao_inativo = "INATIVO";  // empty: the member filters inactive rows itself
    std::vector<ColunaConsulta> colunas;
    // Further columns read and shown after the usual code, description (and inactive mark).
    std::vector<ColunaConsulta> colunas_adicionais;
    // A further condition of the member's own (a constant fragment, never outside text).
    std::function<std::string()> condicao;
    std::vector<ModoPesquisa> modos;        // empty: the description, behind "cbdescricao"
    int minimo_registros = 10;
    bool descricao_inicial = true;          // the first search box is ticked when the window opens
    int minimo_abertura = -1;               // the opening's restart below this many rows (-1: the minimum)
    // A code search whose text is no whole number is refused with the conversion message and the
    // list kept (the family reads such a text as 0).
    bool codigo_estrito = false;
    const char* desempate_codigo = "";      // the code search's order after the code ("EMISSAO")
    QColor cor_inativo = QColor(Qt::red);
};

class JanelaConsulta : public ui::Janela {
    Q_OBJECT

public:
    explicit JanelaConsulta(DeclaracaoConsulta declaracao, QWidget* parent = nullptr);
    ~JanelaConsulta() override;
    // The first showing lays out the search boxes first (quebraLinhaCaixas).
    void setVisible(bool visivel) override;

    db::ClientDataSet& dataSet() { return cds_; }
    void executa_consulta();
    void btnselecionarClick();
    void btnnovoClick();
    void btnSairClick();
    // The current row's value of the search field, as text.
    QString valor_pesquisa_atual();

protected:
    // Hooks of members with rules of their own.
    virtual void antesDaConsulta() {}           // on show, before the first query
    virtual void aposAbertura() {}              // once, after the opening's reading
    virtual std::string condicao() const { return d_.condicao ? d_.condicao() : std::string(); }  // further WHERE terms, ANDed
    virtual std::string textoSelecao() const;   // the SELECT ... FROM part
    virtual void parametros(db::Provider&) const {}  // binds the member's own condition's parameters
    virtual void parametrosLista(db::Statement&) const {}  // the same for a list read whole into memory
    // A search box's own condition on :PESQUISA, read in code order (empty: the family's range).
    virtual std::string condicaoPesquisa(int /*modo*/) const { return {}; }
    // The statement's order for that condition (empty: the code's).
    virtual std::string ordemPesquisa(int /*modo*/, bool /*crescente*/) const { return {}; }
    // A whole statement of the member's own in place of the family's (the opening's latest
    // rows in another order); it takes :EMPRESA and the member's parameters, never :PESQUISA.
    virtual std::string consultaPropria() const { return {}; }
    virtual void aposConsulta() {}              // the rows of a query have come
    virtual void aposSelecionar() {}            // a row was chosen, before the window closes
    virtual QString ajustaPesquisa(int /*modo*/, const QString& texto) { return texto; }  // after the prompt
    virtual void modoTrocado(int /*anterior*/) {}  // the ticked search box changed (by key or click)
    // A typed search reads downwards from the value (the family reads upwards).
    virtual bool pesquisaDecrescente() const { return false; }
    // What a per-company list is ordered by before the searched column ("EMPRESA DESC, "): a
    // member whose rows are also bound to another key orders by it too, to walk one index.
    virtual std::string ordemEmpresa(const std::string& dir) const {
        return std::string(d_.expressao_empresa) + dir + ", ";
    }
    // A row's colours; `valor` reads a declared column of that row.
    virtual void coresLinha(const std::function<QString(const char*)>& valor, QColor& texto,
                            QColor& fundo) const;
    // The font of a column's cells (a QFont), or nothing for the grid's own.
    virtual QVariant fonteColuna(int /*coluna*/) const { return {}; }
    const DeclaracaoConsulta& declaracao() const { return d_; }
    bool listaInativos() const;
    int modoAtual() const;                      // the ticked search box, -1 for the code
    QCheckBox* caixaModo(int modo) const { return caixas_[static_cast<size_t>(modo)]; }
    QTableView* grade() const { return dbconsulta_; }
    QBoxLayout* corpo() const;                  // grid, memo, boxes and buttons, top down
    // The grid's columns as a member changes them (kept across every reading of the rows).
    void larguraColuna(int coluna, int largura);
    void mostraColuna(int coluna, bool visivel);
    void tituloColuna(int coluna, const QString& titulo);
    void ligaColuna(int coluna, const char* campo);  // shows another field of the row there

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // A row of search boxes and buttons wider than the screens were drawn for puts its boxes
    // on rows of their own, so the window shows whole with its buttons.
    void quebraLinhaCaixas();
    void FormShow();
    void pesquisaDigitada(QChar c);
    void cdsAfterScroll();
    void cbinativoClick();
    void constroiLista();
    bool porDescricao() const { return modoAtual() >= 0; }
    void marcaModo(int modo);
    void alternaModo(size_t modo, bool marcada);
    void redefineColunas();
    bool aceitaPadrao(QChar c) const;
    db::Connection& banco() const;

    DeclaracaoConsulta d_;
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet cds_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbconsulta_ = nullptr;
    std::vector<QCheckBox*> caixas_;
    std::map<std::string, int> colunaDoCampo_;
    std::vector<ui::ColunaGrade> colunasGrade_;
    std::vector<int> larguras_;
    std::vector<bool> visiveis_;
    void aplicaColunas();
    QCheckBox* cbinativo_ = nullptr;
    QPushButton* btnnovo_ = nullptr;
    QPushButton* btnselecionar_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QPlainTextEdit* medetalhamento_ = nullptr;
    bool mostrada_ = false;
    bool linhas_quebradas_ = false;
};

}  // namespace zx::forms
