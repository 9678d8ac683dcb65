#pragma once
// The report window family: filters (dates and codes with their lookups), "Limpar",
// "Filtrar" in three steps (valida_filtros, monta_filtros, filtra_dados), the destination
// dialog and the standard banded page. The result comes one of three ways: A, rows merged
// into `tbtemp` from the main connection; B, the same from the report connection inside the
// window's own read transaction; C, `query1` read whole by the report. A member declares its
// filters, columns and SQL, and overrides filtra_dados for A and B.

#include "platform/db/clientdataset.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/ui/janela.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zx::db {
class Provider;
class Statement;
class Transaction;
}  // namespace zx::db
namespace zx::ui {
class ModeloGrade;
}

namespace zx::forms {

// The kinds of person the person lookup lists (its consulta_<kind> flags).
struct TiposPessoa {
    bool clientes = false;
    bool fornecedores = false;
    bool vendedores = false;
    bool funcionarios = false;
    bool transportadoras = false;
    bool convenios = false;
    bool algum() const {
        return clientes || fornecedores || vendedores || funcionarios || transportadoras || convenios;
    }
};

// A filter on a registration: cbfiltrar_<chave>, edt<chave>, edtdescricao_<chave> (edtnome_<chave>
// for people), sb<chave>. On CAD_PESSOA, the lookup lists only the kinds the filter declares in
// `tipos_pessoa` (or, with none declared, those its `coluna_papel` names: TIPO_CLIENTE lists
// customers ...) from the server, and F3 opens the person registration with nothing handed
// over but the filter's own preset.
struct FiltroCodigo {
    QString chave;
    QString legenda;  // the check box's caption
    QString rotulo;   // the filter band's label, before " ==>"
    QString assunto;  // "<assunto> não Informado. Preencha o Campo para Continuar..."
    QString mensagem_falta;  // that refusal, when not the usual one
    const char* tabela = "";
    const char* campo_nome = "DESCRICAO";
    bool por_empresa = true;
    // A further condition of the lookup, in the table's own columns; :EMPRESA is the company in
    // use ("(VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL)").
    const char* condicao_busca = nullptr;
    // The description: `campo_nome` followed by each text and column ({",  Agencia ", "AGENCIA"}).
    std::vector<std::pair<QString, const char*>> complementos_descricao;
    // A row found is refused unless this column holds "2" (a person's role, an account that
    // issues boletos); with "1", leaving the field names it: <campo_nome> + `texto_papel`, by
    // default " não está configurado como <papel>. Verifique...". An expression over several
    // roles makes the person lookup list each role it names.
    const char* coluna_papel = nullptr;
    QString papel;
    QString texto_papel;
    bool papel_ao_filtrar = true;  // "Filtrar" tests the column again, not only that the row exists
    // The row picked in the lookup is tested as a typed code is; off, it is taken as it is (a
    // lookup that lists only that role).
    bool papel_na_consulta = true;
    QString tela_cadastro;
    // What F3 hands the registration (a new person as a carrier), after a person's selection
    // is cleared.
    std::function<void()> prepara_cadastro;
    QString tela_consulta;
    // What the lookup reads in filtro_relatorio while it is open ("GERA BOLETO BANCARIO").
    QString filtro_consulta;
    // The compared column with its alias ("V.CLIENTE"); none when the member applies the code
    // itself (to one of its statements only): it is bound as <CHAVE> all the same.
    QString coluna;
    // A code with a mask ("00.00.00.00.000"): a text key, typed with its dots, kept and looked
    // up as the masked text (blanks of the empty levels included); its lookup answers the code
    // in texto_retorno.
    QString mascara;
    // A code that stands for a range (a synthetic account and those under it): the column is
    // compared BETWEEN <CHAVE>_DE and <CHAVE>_ATE, the bounds this answers for the code.
    std::function<std::pair<QString, QString>(const QString& codigo)> faixa;
    // The same from the code and `coluna_faixa` of the row "Filtrar" validated (the account's
    // TIPO), read with it.
    const char* coluna_faixa = nullptr;
    std::function<std::pair<QString, QString>(const QString& codigo, const QString& valor)> faixa_linha;
    // The kinds the person lookup lists (customers, suppliers and agreements ...); the others
    // are turned off.
    TiposPessoa tipos_pessoa;
    // A lookup that may read the till's copy (the cities) reads the server's: origem_dados is
    // "Servidor" when it opens, as it is for the person lookup.
    bool origem_servidor = false;
    // A code typed as text (a state, an ICMS situation): any character, in upper case, at most
    // `tamanho` of them; looked up and bound as that text, and answered by its lookup in
    // texto_retorno.
    bool chave_texto = false;
    int tamanho = 0;
    // The lookup's key column, when it is not CADASTRO (a state's ESTADO).
    const char* coluna_chave = "CADASTRO";
    // The description edit's name, when not edtdescricao_<chave> (edtnome_<chave> for NOME).
    QString nome_descricao;
    // The check box's name, when not cbfiltrar_<chave> (cbfiltrar_grupo over edtgrupo_produto).
    QString nome_caixa;
    // A row found judged by the member in place of `coluna_papel`: `colunas_teste` are read with
    // it and handed to `teste` by name; it answers nothing to accept the row, an empty text to
    // refuse it silently, a text to refuse it with that message (on leaving the field; "Filtrar"
    // refuses silently).
    std::vector<const char*> colunas_teste;
    std::function<std::optional<QString>(const std::function<QString(const char*)>& coluna)> teste;
};

// The "supplier" of the payables, cheque and expense reports (a person, `chave` "fornecedor"
// unless given): a supplier, a seller or employee of the company in use, or a carrier, tested in
// that order; a customer or an agreement is refused naming the person (" está configurado como
// Cliente. Verifique...", "... Convênio. Verifique..."), anyone else silently. Its lookup lists
// those four kinds; F3 opens the person registration plain, on no new supplier.
FiltroCodigo filtro_fornecedor_relatorio(const QString& legenda, const QString& rotulo, const QString& assunto,
                                         const QString& coluna, const QString& chave = QStringLiteral("fornecedor"));

// The test of that field over the person's columns by name: nothing to accept, an empty text to
// refuse silently, the message otherwise.
std::optional<QString> teste_fornecedor(const std::function<QString(const char*)>& coluna);

// The account of the chart ("Plano de Contas", band label "Plano Contas"): typed through its mask,
// kept with the blanks of its empty levels, and compared on `coluna` over the range
// faixa_plano_contas gives for it and its TIPO.
FiltroCodigo filtro_plano_contas_relatorio(const QString& coluna);

// F3's preset of the person registration for a filter of suppliers: a new supplier.
void prepara_cadastro_fornecedor();

// One of the dates a range may be taken on ("Emissão", "Vencimento" ...): its column and the
// filter band's label, before " ==>".
struct TipoData {
    QString legenda;
    QString coluna;
    QString rotulo;
};

// A date range: cbfiltrar_<chave> (none when compulsory), edt<chave>_inicial and _final;
// bound as <CHAVE>_INICIAL and <CHAVE>_FINAL. With `tipos`, a list (cbfiltro for the key
// "data", cbfiltro_<chave> otherwise) chooses which date; the choice gives the column and label.
struct FiltroData {
    QString chave = QStringLiteral("data");
    QString legenda;
    QString rotulo = QStringLiteral("Data");
    QString nome_inicial = QStringLiteral("Data Inicial");
    QString nome_final = QStringLiteral("Data Final");
    QString coluna;
    bool obrigatorio = false;
    // Closes what the column opened (a product among those of a sub-select: ")").
    QString fecho;
    std::vector<TipoData> tipos;
    int tipo_padrao = 0;  // chosen by "Limpar" and when the box is ticked
    // One date (a reference day): edt<chave>_inicial alone, bound as <CHAVE>_INICIAL; with no
    // column it filters nothing by itself, the member's query takes the parameter.
    bool unica = false;
    bool hoje = false;          // "Limpar" proposes today
    QString mensagem_inicial;   // the refusal of the first date, when not the usual one
    QString mensagem_final;     // and of the last
    // A column with the time of day (each kind of the list alike): the range runs from the first
    // day's 00:00 up to, not including, the day after the last (<CHAVE>_FINAL is that day), so
    // the last day counts whole.
    bool carimbo_tempo = false;
    // Between the two dates in the filter band.
    QString separador = QStringLiteral(" à ");
    // A span of months: cbmes_inicial, cbano_inicial, lblperiodo_<chave> ("à"), cbmes_final and
    // cbano_final in place of the date edits; the condition by monta_condicao_periodo on
    // `coluna`. "Limpar" proposes January to December of the current year.
    bool mensal = false;
};

// The months of a span, "Janeiro" to "Dezembro".
const QStringList& meses_periodo();

// "Data da Referência": the one day a past-state report is rebuilt at, always asked for (its box
// ticked and locked). The window names its edit edtdata_referencia with nomeia_data_referencia.
FiltroData data_referencia();
void nomeia_data_referencia(QWidget& janela);

// The condition of the months from mes_inicial/ano_inicial to mes_final/ano_final (1 to 12) on
// `coluna`: one year, its months between the two; several, the first year's months from the
// initial one, the whole years between and the last year's months up to the final one. Years
// and months are parameters <nome>_ANO_INICIAL, <nome>_MES_INICIAL ... written into `parametros`.
QString monta_condicao_periodo(const QString& coluna, int mes_inicial, int ano_inicial, int mes_final,
                               int ano_final, const std::string& nome,
                               std::map<std::string, db::Value>& parametros);

// A column of the standard page (and of the grid).
struct ColunaRelatorio {
    QString titulo;
    std::string campo;
    double largura = 80;  // design pixels
    report::Align alinhamento = report::Align::Left;
    QString mascara{};      // numbers: ",0.00"
    bool soma = false;      // summed in "T.O.T.A.L.  G.E.R.A.L. ==>"
    // Summed (in the summary and in every group footer) only over the rows whose field of this
    // name is above 0: the product reports' stock and value totals leave out rows of zero or
    // negative stock.
    std::string soma_se_positivo{};
};

// A group of the standard page. Its header prints `cabecalho` (fields of the row, placed one
// after the other from the left, bold); its footer prints `rotulo` (the text worked out when the
// header printed, "<descrição> ==>"), the number of detail rows of the group followed by
// `contagem`, and, with `somas`, the sums over the group of the page's summed columns.
struct GrupoRelatorio {
    QString nome;   // group "nome", bands "cabecalho_<nome>" and "rodape_<nome>"
    QString campo;  // the key field
    std::vector<ColunaRelatorio> cabecalho;
    std::function<QString(report::Context&)> rotulo;
    QString contagem;
    bool somas = true;
    bool rodape = true;  // no footer at all when false
};

// Adds the group to a page of pagina_padrao made over `colunas` (outer groups first).
report::Group& agrupa_pagina(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                             const GrupoRelatorio& g);

enum class Caminho { A, B, C };

// Options of " Listar ", " Agrupar por " and " Ordem ": check boxes cb<grupo>_<chave>.
struct Opcao {
    QString nome;     // object name
    QString legenda;
    bool marcada = false;  // after "Limpar"
};
struct GrupoOpcoes {
    QString nome;      // gbfiltrar, gbagrupar, gbordenar
    QString legenda;   // " Listar "
    bool exclusivo = false;
    std::vector<Opcao> opcoes;
};

// " Ordem ": "Numérica" (cbordem_numerica) or "Alfabética" (cbordem_alfabetica), one at a time;
// "Limpar" ticks the alphabetical one unless told otherwise.
GrupoOpcoes ordem_numerica_alfabetica(bool alfabetica = true);
// " Listar ": "Somente os Ativos" (ticked by "Limpar") and "Somente os Inativos", the boxes
// cblistar_<prefixo>ativo and cblistar_<prefixo>inativo (see monta_ativos).
GrupoOpcoes listar_ativos(const QString& prefixo = {});

// In an order of checks: the place of the window's own (valida_membro).
inline const QString kValidaMembro = QStringLiteral("*membro*");

struct DeclaracaoRelatorio {
    QString tela;    // form name: the screen of the privilege rows
    QString titulo;  // caption
    QString titulo_relatorio;
    Caminho caminho = Caminho::C;
    bool grade = false;  // grid window: "Filtrar" shows, "Imprimir" prints
    QString texto_progresso = QStringLiteral("Filtrando os Dados. Aguarde...");
    QString alias;  // the main table's alias in the company condition
    // The condition the filter starts with, when not the company's (" WHERE CL.TIPO_CLIENTE = '2'").
    QString condicao_inicial;
    std::vector<FiltroData> datas;
    std::vector<FiltroCodigo> codigos;
    std::vector<GrupoOpcoes> opcoes;
    std::vector<ColunaRelatorio> colunas;
    // The printed columns, when they are not the grid's.
    std::vector<ColunaRelatorio> colunas_relatorio;
    bool paisagem = false;
    // The plural noun the summary prints after the number of rows ("Registros"); none when empty.
    QString contagem;
    // The most copies the destination dialog takes (0: no limit).
    int maximo_copias = 0;
    // The filter band's caption, when not "Opções de Filtro ==>" ("Filtro ==>").
    QString rotulo_filtro;
    // On creation the login state is read again (company, parameters, user, default paper).
    bool recarrega_sessao = false;
    // The order of the checks when not the default (periods, codes, then the window's own): keys
    // of periods and codes, and kValidaMembro where the window's own checks go. What it leaves
    // out follows in the default order.
    QStringList ordem_validacao;
    // The order of the codes' lines in the filter band when not the order they are laid out in.
    QStringList ordem_filtros;
};

// Where report windows print for destination 2 (the default printer unless set; tests send
// it to a PDF file), and the printer set-up of destination 3 (unset: the system's dialog).
inline report::PrintOptions impressora_relatorios;
inline std::function<std::optional<report::PrintOptions>(QWidget*)> configura_impressora_relatorios;
// Told of each key a code field refuses, after its beep (the sound itself cannot be heard back).
inline std::function<void()> tecla_recusada_relatorio;

// The printer of destination 3, by that set-up; none when the user left it.
std::optional<report::PrintOptions> escolhe_impressora_relatorios(QWidget* pai);

class JanelaRelatorio : public ui::Janela {
    Q_OBJECT

public:
    explicit JanelaRelatorio(DeclaracaoRelatorio declaracao, QWidget* parent = nullptr);
    ~JanelaRelatorio() override;

    const DeclaracaoRelatorio& declaracao() const { return d_; }
    db::ClientDataSet& tbtemp() { return tbtemp_; }
    db::ClientDataSet& query1() { return query1_; }

    void btnlimparClick();
    void btnfiltrarClick();
    void btnimprimirClick();

protected:
    // Fields and indexes of tbtemp (paths A and B).
    virtual void define_tbtemp(db::ClientDataSet&) {}
    // The SELECT around the composed filter (" WHERE <alias>.EMPRESA = :EMPRESA ..."), for
    // path C and for members that read one query.
    virtual std::string consulta(const std::string& filtro) const { return {}; }
    // Gathers the result. The default opens query1 with consulta() (path C) or copies its rows
    // into tbtemp one by one (paths A and B).
    virtual void filtra_dados();
    // The report object to run, chosen after the destination dialog by the window's choices (a
    // window with several layouts); the standard page over the declared columns by default.
    virtual std::unique_ptr<report::Report> escolhe_relatorio(int papel);
    // A member changes its page before it prints (groups, extra bands).
    virtual void ajusta_relatorio(report::Report&) {}
    // A member's own defaults after the family's "Limpar" (also on show), and its own checks
    // after the family's, before anything is read.
    virtual void limpa_membro() {}
    virtual void valida_membro() {}
    // The member's own conditions and filter-band lines: those that come right after the dates,
    // and those after the code filters.
    virtual void monta_apos_datas(QString& filtro) {}
    virtual void monta_membro(QString& filtro) {}
    // The grid's model, made afresh by each "Filtrar" (row colours ...).
    virtual void ajusta_grade(ui::ModeloGrade&) {}
    // Shows or hides the inputs of a filter box as it is ticked.
    void marcaFiltro(QCheckBox* cb);

    // A statement of this window with the filter's parameters bound: on the main connection
    // (path A) or inside the window's read transaction (paths B and C).
    std::unique_ptr<db::Statement> prepara(const std::string& sql);
    // Merge by key: the row of tbtemp with that key (amounts zeroed when new), in edit.
    void mescla(const std::string& campo_chave, const db::Value& chave);
    // Amounts go into the result as their "0.00" text says: rounded before they are summed.
    static double arredonda(double valor, int casas = 2);
    const std::map<std::string, db::Value>& parametros() const { return parametros_; }
    // A further parameter of the member's own condition, bound by prepara().
    void defineParametro(const std::string& nome, const db::Value& valor) { parametros_[nome] = valor; }
    bool marcada(const QString& nome) const;
    // "Somente os Ativos" and "Somente os Inativos": only one of the two boxes ticked limits
    // `coluna` to "1" (active) or "2" and takes that box's title; both or neither change nothing.
    void monta_ativos(QString& filtro, const QString& caixa_ativos, const QString& caixa_inativos,
                      const QString& coluna, const QString& titulo_ativos,
                      const QString& titulo_inativos);
    // The date kind chosen in the list of the date filter `chave` (its index in `tipos`).
    int tipo_data(const QString& chave = QStringLiteral("data")) const;

    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct LinhaCodigo;
    struct LinhaData;
    void FormShow();
    void valida_filtros();
    void monta_filtros();
    void imprime();
    void saiCodigo(LinhaCodigo& l);
    // How a row found is checked: on leaving the field (and after a lookup, unless the row says
    // otherwise) the role column is tested and its refusal named; "Filtrar" tests it only when the
    // row says so, silently.
    enum class Busca { Saida, Consulta, Filtrar };
    bool buscaCodigo(LinhaCodigo& l, const db::Value& codigo, Busca busca);
    // Looks up what the field holds now: the number it reads as, or the masked text. Anything
    // else (a pasted text with letters) is no code.
    bool buscaDigitado(LinhaCodigo& l, Busca busca);
    void consultaCodigo(LinhaCodigo& l);
    QWidget* primeiroFiltro() const;
    db::Connection& conexao() const;

    DeclaracaoRelatorio d_;
    std::unique_ptr<db::Transaction> trgeral_;
    std::unique_ptr<db::Provider> provider1_;
    db::ClientDataSet query1_;
    db::ClientDataSet tbtemp_;
    std::vector<std::unique_ptr<LinhaCodigo>> codigos_;
    std::vector<LinhaCodigo*> codigosNaOrdem(const QStringList& ordem) const;
    std::vector<std::unique_ptr<LinhaData>> datas_;
    std::vector<QCheckBox*> opcoes_;
    std::map<std::string, db::Value> parametros_;
    QTableView* dbtemp_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    bool mostrada_ = false;
    int dialogos_abertos_ = 0;  // "Filtrar", a lookup or a registration under way
};

// The standard page of every report window: company, title, date, time and page; the filter
// band; the column captions; one detail row per row; "T.O.T.A.L.  G.E.R.A.L. ==>" with the
// summed columns and, with a `contagem` noun, the number of rows printed followed by it; a rule
// at the foot. The title and filter texts are read as it prints.
std::unique_ptr<report::Report> pagina_padrao(const std::vector<ColunaRelatorio>& colunas,
                                              bool paisagem, int papel_relatorio_tipo,
                                              const QString& contagem = {});

// The number of rows printed followed by `contagem` ("Clientes") in the summary of a page of
// pagina_padrao.
void conta_linhas_pagina(report::Report& r, const QString& contagem);

// The accounts a chart code ("00.00.00.00.000", blanks for the empty levels) stands for: an
// analytic account alone; a synthetic one from its masked text up to the first empty level and
// all below it filled with nines, so a blank, sorting before every digit, takes every account
// under it.
std::pair<QString, QString> faixa_plano_contas(const QString& codigo, const QString& tipo);

// The filter band's code column widened to hold a whole account of the chart ("01.02.03.04.005"),
// the descriptions moved right to make room.
void codigos_longos_filtro(report::Report& r);

// Column captions written "Valor\nTítulo" print on two lines: the caption band grows to hold them.
void colunas_duas_linhas(report::Report& r);

// Sums, in the summary band, each column `somada` picks, under its column (a window that keeps
// totals of its own and lets the printout add the printed lines); answers where the first sum
// starts, -1 when none.
double soma_colunas_resumo(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                           const std::function<bool(const ColunaRelatorio&)>& somada);

// A client dataset read by the report engine, from its first row.
std::unique_ptr<report::RowSource> linhas_relatorio(db::ClientDataSet& ds);

// "Caption value" lines of a form-like page from `topo` down, one every `altura` pixels, the
// captions `largura_rotulo` wide and the values to `largura`; answers where they end.
double linhas_rotuladas(report::Band& banda, double topo,
                        const std::vector<std::pair<QString, QString>>& linhas,
                        const QString& prefixo, double largura_rotulo, double largura,
                        double altura, const report::Font& rotulo, const report::Font& valor);

// Shows, prints or (with the set-up first) prints the job as the destination dialog said;
// 0 does nothing.
void emite_relatorio(report::Job job, int destino, const QString& titulo, QWidget* pai);

}  // namespace zx::forms
