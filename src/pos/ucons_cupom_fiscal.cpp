/*
 * Runs the search window for till documents by handing a declaration of table, columns and two
 * search modes to the shared consultation base and overriding its hooks. One flag, abertura_, ties
 * the hooks together: antesDaConsulta raises it, the SQL, parameter and index hooks read it, and
 * showEvent drops it. While it is up the window uses its own statement for the latest documents;
 * afterwards consultaPropria returns an empty string. The chosen row goes back to the caller
 * through global variables, not through a return value.
 */
#include "pos/ucons_cupom_fiscal.h"

#include "app/regras_nfe.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QShowEvent>

namespace zx {
namespace {

// Positions in c.modos as declara fills it, customer first and date second; reordering that list
// means changing these too.
constexpr int kCupomModoCliente = 0;
constexpr int kCupomModoData = 1;

const char* const kCupomSelecao =
    R"sql(SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL AS CADASTRO, CLIENTE, NOME_CLIENTE, CIDADE_CLIENTE, EMISSAO, TOTAL_CUPOM_FISCAL, STATUS FROM MOV_CUPOM_FISCAL)sql";

// The opening shows the 19 latest documents, whatever the search field.
const char* const kCupomAbertura =
    R"sql(SELECT FIRST 19 CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL AS CADASTRO, CLIENTE, NOME_CLIENTE,
       CIDADE_CLIENTE, EMISSAO, TOTAL_CUPOM_FISCAL, STATUS
  FROM MOV_CUPOM_FISCAL
 WHERE EMPRESA = :EMPRESA)sql";

// Carries the :CLIENTE parameter, so whoever adds this text to a statement depends on parametros
// binding it under the same filtroCliente test.
const char* const kCupomFiltroCliente =
    R"sql(CLIENTE = :CLIENTE AND STATUS = 'Faturado' AND TIPO_DOCUMENTO = 'RV')sql";

// The date a search or a row's paging key names; none is the first date there is.
QDate cupom_data_pesquisa(const QString& texto) {
    // Accepts an ISO date with anything after its tenth character, so "2024-03-05T10:00:00" gives
    // 5 March 2024. Other text goes to ui::leData.
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) {
        d = ui::leData(t).value_or(QDate());
    }
    return d.isValid() ? d : QDate(1, 1, 1);
}

}  // namespace

forms::DeclaracaoConsulta Tfrmcons_cupom_fiscal::declara() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_cupom_fiscal");
    c.sem_novo = true;  // the documents are made in their own windows
    c.titulo = QStringLiteral("Consulta dos Cupons Fiscais");
    c.tabela = "MOV_CUPOM_FISCAL";
    c.por_empresa = true;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.selecao = kCupomSelecao;
    c.expressao_codigo = "NUMERO_CUPOM_FISCAL";
    c.desempate_codigo = "EMISSAO";
    c.titulo_codigo = QStringLiteral("Nº Cupom");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    c.colunas = {{"CAIXA", QStringLiteral("Caixa"), 40},
                 {"CADASTRO", QStringLiteral("Nº Cupom"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"NOME_CLIENTE", c.titulo_descricao, 260},
                 {"CIDADE_CLIENTE", QStringLiteral("Cidade"), 120},
                 {"TOTAL_CUPOM_FISCAL", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 70}};
    auto cliente = forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2,
                                        "NOME_CLIENTE", "NOME_CLIENTE", "EMISSAO, CAIXA, NUMERO",
                                        "EMISSAO;CAIXA;NUMERO", 80);
    auto data = forms::modo_pesquisa(
        "cbdata_emissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "EMISSAO", "EMISSAO",
        "NOME_CLIENTE, CAIXA, NUMERO", "NOME_CLIENTE;CAIXA;NUMERO", 10);
    data.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {cliente, data};
    c.descricao_inicial = false;
    c.minimo_registros = 19;
    return c;
}

// declara is static because it runs before the base class, and so this object, has been
// constructed.
Tfrmcons_cupom_fiscal::Tfrmcons_cupom_fiscal(QWidget* parent)
    : forms::JanelaConsulta(declara(), parent) {}

bool Tfrmcons_cupom_fiscal::filtroCliente() const {
    return filtro_relatorio == QLatin1String("CLIENTE");
}

void Tfrmcons_cupom_fiscal::antesDaConsulta() {
    texto_retorno.clear();
    abertura_ = true;
}

// The base handles the show while abertura_ is still set. Dropping the flag here keeps a later
// show from jumping to the last row again and lets later searches run as ordinary ones.
void Tfrmcons_cupom_fiscal::showEvent(QShowEvent* e) {
    forms::JanelaConsulta::showEvent(e);
    if (abertura_) {
        abertura_ = false;
        dataSet().last();
        ordem_consulta = QStringLiteral("Crescente");
    }
}

std::string Tfrmcons_cupom_fiscal::condicao() const {
    return filtroCliente() ? kCupomFiltroCliente : std::string();
}

std::string Tfrmcons_cupom_fiscal::consultaPropria() const {
    if (!abertura_) {
        return {};
    }
    // The descending order below is what makes FIRST 19 pick the latest documents; aposConsulta
    // then puts them under the IDXEMISSAO index for display.
    std::string sql = kCupomAbertura;
    if (filtroCliente()) {
        sql += std::string(" AND ") + kCupomFiltroCliente;
    }
    return sql + " ORDER BY EMISSAO DESC, CAIXA DESC, NUMERO DESC";
}

void Tfrmcons_cupom_fiscal::parametros(db::Provider& p) const {
    if (filtroCliente()) {
        p.param("CLIENTE") = cliente_selecionado;
    }
    // The opening statement has no :PESQUISA, so the date is bound just for later searches in date
    // mode.
    if (!abertura_ && modoAtual() == kCupomModoData) {
        p.param("PESQUISA") = cupom_data_pesquisa(texto_retorno);
    }
}

// Text in customer mode passes unchanged. A date is rewritten as dd/MM/yyyy, a form
// cupom_data_pesquisa reads through ui::leData since it is not ISO; an unreadable one aborts the
// search after the message.
QString Tfrmcons_cupom_fiscal::ajustaPesquisa(int modo, const QString& texto) {
    if (modo != kCupomModoData) {
        return texto;
    }
    const std::optional<QDate> data = ui::leData(texto.trimmed());
    if (!data) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        throw Abort();
    }
    return data->toString(QStringLiteral("dd/MM/yyyy"));
}

void Tfrmcons_cupom_fiscal::aposConsulta() {
    auto& ds = dataSet();
    ds.addIndex("IDXNUMERO_CUPOM_FISCAL", "CADASTRO;EMISSAO");
    ds.addIndex("IDXCLIENTE", "NOME_CLIENTE;EMISSAO;CAIXA;NUMERO");
    ds.addIndex("IDXEMISSAO", "EMISSAO;NOME_CLIENTE;CAIXA;NUMERO");
    const int modo = modoAtual();
    // The opening sorts by issue date whatever mode is current. A mode that is neither customer
    // nor date falls to the document number index.
    ds.setIndexName(abertura_ || modo == kCupomModoData ? "IDXEMISSAO"
                    : modo == kCupomModoCliente         ? "IDXCLIENTE"
                                                        : "IDXNUMERO_CUPOM_FISCAL");
    ui::FonteDados::avisaMudanca(ds);
}

// Till, year and number go back together. With no rows the globals keep the values they had.
void Tfrmcons_cupom_fiscal::aposSelecionar() {
    auto& ds = dataSet();
    if (ds.isEmpty()) {
        return;
    }
    documento_referencia = ds.fieldByName("CAIXA").asString().trimmed();
    ano_atual = ds.fieldByName("ANO").asInteger();
    codigo_retorno = ds.fieldByName("NUMERO").asInteger();
}

}  // namespace zx
