/*
 * Runs a cheque lookup in two phases told apart by abrindo_. antesDaConsulta raises the flag and
 * works out desde_, the lowest record number worth reading; while it is up, textoSelecao,
 * condicao, parametros and aposConsulta serve the opening list, and showEvent lowers it. From then
 * on the same overrides build the plain search statement with the caller's filter as its
 * condition. aposSelecionar leaves the chosen cheque in shared variables.
 */
#include "finance/receivables/consulta_cheques.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"

#include <QDate>
#include <QShowEvent>

#include <optional>

namespace zx::receber {
namespace {

// The opening needs one figure in three places: the page size, the FIRST limit and the count that
// ends the widening in antesDaConsulta.
constexpr int kPrimeiraPagina = 19;

}  // namespace

// The expressions are written for the alias CH, which the origem given to the window must
// therefore define. Searches go by NUMERO_CHEQUE, while the opening list goes by the record key
// NUMERO.
forms::DeclaracaoConsulta declaracao_consulta_cheques(const QString& tela, const QString& titulo, const char* tabela) {
    forms::DeclaracaoConsulta c;
    c.tela = tela;
    c.titulo = titulo;
    c.tabela = tabela;
    c.por_empresa = true;
    c.expressao_empresa = "CH.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "CH.NUMERO_CHEQUE";
    c.titulo_codigo = QStringLiteral("Nº Cheque");
    c.minimo_registros = kPrimeiraPagina;
    c.descricao_inicial = false;
    return c;
}

// The declaration goes to the base without std::move because tabela_ is still read from it
// afterwards.
ConsultaCheques::ConsultaCheques(forms::DeclaracaoConsulta d, std::string colunas, std::string origem,
                                 int modo_vencimento, QWidget* pai)
    : forms::JanelaConsulta(d, pai),
      tabela_(d.tabela),
      colunas_(std::move(colunas)),
      origem_(std::move(origem)),
      modoVencimento_(modo_vencimento) {}

// The window opens on the company's newest cheques: the 19 highest numbers, listed oldest
// first with the newest chosen. They are read from a window of numbers below the generator's
// next one, widened until it holds them, so the key index is walked upwards and never the
// whole table sorted.
void ConsultaCheques::antesDaConsulta() {
    minimo_registros_consulta = kPrimeiraPagina;
    texto_retorno.clear();
    abrindo_ = true;
    const long long proximo = consulta_proximo_codigo(dm->Firebird, QString::fromStdString(tabela_));
    const std::string filtro = condicao_filtro();
    long long largura = 4 * kPrimeiraPagina;
    desde_ = 0;
    // With 1000 as the next number the first window starts at 1000 - 76 = 924; if it holds fewer
    // than 19 matching rows the next starts at 1000 - 608 = 392, and then 1000 - 4864 falls below
    // zero, so desde_ becomes 0 and the loop ends without counting.
    for (;;) {
        desde_ = proximo - largura;
        if (desde_ <= 0) {
            desde_ = 0;
            break;
        }
        // The inner FIRST stops the count at 19, enough to know whether the page is full. The
        // condition has to match the one in textoSelecao, or the window found here could be too
        // narrow for the list.
        db::Statement st(dm->Firebird, "SELECT COUNT(*) FROM (SELECT FIRST " + std::to_string(kPrimeiraPagina) +
                                           " 1 AS X" + origem_ + " WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO >= :DESDE" +
                                           (filtro.empty() ? "" : " AND " + filtro) + ")");
        st.param("EMPRESA") = empresa_atual;
        st.param("DESDE") = desde_;
        parametros_filtro(st);
        st.execute();
        const int n = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        if (n >= kPrimeiraPagina) {
            break;
        }
        largura *= 8;
    }
}

std::string ConsultaCheques::textoSelecao() const {
    if (!abrindo_) {
        return "SELECT " + colunas_ + origem_;
    }
    // The filter sits inside the FIRST, so 19 matching rows are taken; applied outside, it would
    // thin out 19 rows already cut.
    const std::string filtro = condicao_filtro();
    return "SELECT * FROM (SELECT FIRST " + std::to_string(kPrimeiraPagina) + " " + colunas_ + origem_ +
           " WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO >= :DESDE" + (filtro.empty() ? "" : " AND " + filtro) +
           " ORDER BY CH.EMPRESA DESC, CH.NUMERO DESC) CH";
}

std::string ConsultaCheques::condicao() const {
    // The opening statement already carries the filter inside its subquery.
    return abrindo_ ? std::string() : condicao_filtro();
}

void ConsultaCheques::parametros(db::Provider& p) const {
    // Only the opening text names DESDE, whereas the filter's values are needed in both phases.
    if (abrindo_) {
        p.param("DESDE") = desde_;
    }
    parametros_filtro(p);
    if (modoAtual() == modoVencimento_) {
        p.param("PESQUISA") = parametro_data_pesquisa(texto_retorno);
    }
}

QString ConsultaCheques::ajustaPesquisa(int m, const QString& t) {
    if (m != modoVencimento_) {
        return t;
    }
    return data_pesquisa_consulta(t, QStringLiteral("Data do Vencimento não Informado ou Inválido. Verifique..."));
}

void ConsultaCheques::aposConsulta() {
    if (abrindo_) {
        ordena_abertura_consulta(dataSet(), "NUMERO");
    }
}

void ConsultaCheques::showEvent(QShowEvent* e) {
    forms::JanelaConsulta::showEvent(e);
    if (abrindo_) {
        // The newest cheque chosen; paging goes on from the searches'.
        escolhe_mais_recente_consulta(dataSet());
        // Lowered only after the opening rows have been positioned; later statements then come
        // from the search branch of textoSelecao.
        abrindo_ = false;
    }
}

void ConsultaCheques::aposSelecionar() {
    db::ClientDataSet& ds = dataSet();
    if (ds.isEmpty()) {
        // Only the code is reset here: bank, agency, account and cheque number keep their earlier
        // values, so a caller has to test codigo_retorno for 0 first.
        codigo_retorno = 0;
        return;
    }
    // The code returned is the record key NUMERO; the number printed on the cheque travels apart,
    // in numero_cheque_selecionado.
    codigo_retorno = ds.fieldByName("NUMERO").asInteger();
    banco_cheque_selecionado = ds.fieldByName("BANCO").asInteger();
    agencia_cheque_selecionado = ds.fieldByName("AGENCIA").asString();
    conta_cheque_selecionado = ds.fieldByName("NUMERO_CONTA").asString();
    numero_cheque_selecionado = ds.fieldByName("NUMERO_CHEQUE").asInteger();
}

}  // namespace zx::receber
