/*
 * Answers one tax question per call for an invoice line or a freight document: a rate, a share or
 * the next invoice number. A rule first passes gates that look at its arguments alone, then places
 * the shared nature query on the operation's code and reads its flags from that row, so
 * localiza_natureza has to run before natureza() means anything. Destination rates come through
 * two more shared queries, with legislacao_aliquota_destino left beside the result as a side
 * output. registra_regras_nfe publishes the same functions through one static adapter object.
 */
#include "sales/ufuncoes_nfe.h"

#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QStringList>

namespace zx {
namespace {

// Positions the nature query on the code; true when the nature exists.
bool localiza_natureza(const QString& natureza) {
    // Whatever row an earlier rule left in the shared query is replaced here. A code with no row
    // reads back a blank CADASTRO, and that blank is the test for a missing nature.
    dm->dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    dm->dspnatureza_operacao.param("CADASTRO") = natureza;
    dm->dspnatureza_operacao.abre(dm->qrynatureza_operacao);
    return !dm->qrynatureza_operacao.fieldByName("CADASTRO").asString().trimmed().isEmpty();
}

// Reads the row left by the last localiza_natureza; asked before it, this would answer for the
// previous line's nature.
QString natureza(const char* campo) {
    return dm->qrynatureza_operacao.fieldByName(campo).asString();
}

// Drops the leading origin digit: "060" gives "60" and "100" gives "00". A text of one character
// or none gives an empty string, which equals none of the codes tested here.
QString digitos_situacao(const QString& tributo) {
    return tributo.mid(1, 2);
}

// The nature's own situation, unless it is blank or "x00".
QString situacao_efetiva(const QString& tributo) {
    // With "041" on the nature and "000" on the product, "041" wins; with "000" on the nature, a
    // product's "060" stays in force.
    const QString daNatureza = natureza("TRIBUTO_ICMS");
    if (!daNatureza.trimmed().isEmpty() && digitos_situacao(daNatureza).trimmed() != QLatin1String("00")) {
        return daNatureza;
    }
    return tributo;
}

// "60" is listed with the exempt codes because its tax was already withheld by substitution;
// incide lets it in again through its own branch.
bool isento(const QString& s) {
    return s == QLatin1String("40") || s == QLatin1String("41") || s == QLatin1String("60");
}

// Two separate ways in: the nature's own ICMS needs a rate above zero and a code outside isento,
// while "60" passes by the substitution flag alone, even with a rate of 0.
bool incide(const QString& tributo, double aliquota) {
    const QString s = digitos_situacao(tributo);
    return (natureza("INCIDE_ICMS") == QLatin1String("2") && aliquota > 0 && !isento(s)) ||
           (natureza("INCIDE_SUBST_TRIBUTARIA") == QLatin1String("2") && s == QLatin1String("60"));
}

// Final consumer in another state of the country: SP to BA passes, SP to SP and SP to EX do not.
// It runs no query, which is why the rules test it first.
bool portao_interestadual(const QString& consumidor, const QString& origem, const QString& destino) {
    return consumidor == QLatin1String("2") && destino != origem && destino != QLatin1String("EX");
}

// The pair is directed, origin first, so SP to BA and BA to SP are different lookups. Two rules
// read different columns of this row, each right after its own call.
void localiza_destino(const QString& origem, const QString& destino) {
    dm->dspaliquota_icms_destino.param("ESTADO_ORIGEM") = origem;
    dm->dspaliquota_icms_destino.param("ESTADO_DESTINO") = destino;
    dm->dspaliquota_icms_destino.abre(dm->qryaliquota_icms_destino);
}

// The classification's own rate for the state wins when it is above zero, and then its legislation
// code goes out with it. Otherwise the general rate of the state pair is used and
// legislacao_aliquota_destino keeps the 0 the caller put there.
double aliquota_destino(const QString& classificacao, const QString& origem, const QString& destino) {
    dm->dspclassificacao_fiscal_aliquota.param("CADASTRO") = classificacao;
    dm->dspclassificacao_fiscal_aliquota.param("ESTADO") = destino;
    dm->dspclassificacao_fiscal_aliquota.abre(dm->qryclassificacao_fiscal_aliquota);
    const double doEstado = dm->qryclassificacao_fiscal_aliquota.fieldByName("ALIQUOTA_ESTADO").asFloat();
    if (doEstado > 0) {
        legislacao_aliquota_destino = dm->qryclassificacao_fiscal_aliquota.fieldByName("LEGISLACAO").asInteger();
        return doEstado;
    }
    localiza_destino(origem, destino);
    return dm->qryaliquota_icms_destino.fieldByName("ALIQUOTA_DESTINO").asFloat();
}

// 7 needs the origin in the first list and the destination in the second: SP to BA gives 7, BA to
// SP and SP to PR give 12. ES stands in the second list, so SP to ES gives 7. A state in neither
// list ends in 12.
double regra_7_12(const QString& origem, const QString& destino) {
    static const QStringList sulSudeste{"MG", "PR", "RJ", "RS", "SC", "SP"};
    static const QStringList demais{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MS",
                                    "MT", "PA", "PB", "PE", "PI", "RN", "RO", "RR", "SE", "TO"};
    return sulSudeste.contains(origem) && demais.contains(destino) ? 7 : 12;
}

// The destination's share in percent, by the year of the operation: 2017 gives 60, and a year
// without a case of its own gives 100.
double partilha_por_ano(int ano) {
    switch (ano) {
    case 2015: return 20;
    case 2016: return 40;
    case 2017: return 60;
    case 2018: return 80;
    default: return 100;
    }
}

// The registration type is compared as exact text, capitals and accent included; a different
// spelling closes the gate and the share becomes 0.
bool portao_partilha(const QString& consumidor, const QString& tipo_ie, const QString& origem,
                     const QString& destino) {
    return consumidor == QLatin1String("2") && tipo_ie == QStringLiteral("NÃO CONTRIBUINTE") && destino != origem &&
           destino != QLatin1String("EX");
}

// Stateless adapter from the interface to the functions below. The zx:: prefix matters: inside the
// class the bare name would find the member itself and call it without end.
class RegrasInstaladas final : public RegrasAliquotaNfe {
public:
    int gera_proximo_numero_nota_fiscal_venda(int serie) override { return zx::gera_proximo_numero_nota_fiscal_venda(serie); }
    double obtem_aliquota_ipi_produto(const QString& n, double a) override { return zx::obtem_aliquota_ipi_produto(n, a); }
    double obtem_aliquota_icms_produto(const QString& n, const QString& c, const QString& doc, const QString& ie,
                                       const QString& ee, const QString& ec, const QString& t, double a) override {
        return zx::obtem_aliquota_icms_produto(n, c, doc, ie, ee, ec, t, a);
    }
    double obtem_aliquota_icms_destino(const QString& n, const QString& c, const QString& ncm, const QString& ee,
                                       const QString& ec, const QString& t, double a) override {
        return zx::obtem_aliquota_icms_destino(n, c, ncm, ee, ec, t, a);
    }
    double obtem_aliquota_fcp(const QString& n, const QString& c, const QString& ee, const QString& ec,
                              const QString& t, double a) override {
        return zx::obtem_aliquota_fcp(n, c, ee, ec, t, a);
    }
    double obtem_aliquota_interestadual(const QString& n, const QString& c, const QString& ee, const QString& ec,
                                        const QString& t, double a) override {
        return zx::obtem_aliquota_interestadual(n, c, ee, ec, t, a);
    }
    double obtem_percentual_partilha_icms(const QString& ee, const QString& ec, const QString& c, const QString& tie,
                                          const QString& f, const QString& n, int ano, int serie,
                                          int numero) override {
        return zx::obtem_percentual_partilha_icms(ee, ec, c, tie, f, n, ano, serie, numero);
    }
};

}  // namespace

// One more than the highest number stored for the company and series: after 41 comes 42, and gaps
// below the highest are not filled.
int gera_proximo_numero_nota_fiscal_venda(int serie) {
    // Read in the save's transaction when one is open, so the number is taken there.
    db::Statement st(dm->Firebird,
                     " SELECT MAX(NUMERO) NUMERO   FROM MOV_NOTA_FISCAL_VENDA  WHERE EMPRESA = :EMPRESA      "
                     "AND SERIE = :SERIE       ",
                     dm->Firebird.openTransaction());
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.execute();
    const int maior = st.next() ? st.fieldByName("NUMERO").asInteger() : 0;
    st.close();
    return maior + 1;
}

// The rate passed in comes back unchanged or as 0. The nature's flag is read only after the lookup
// succeeded, by the order of the &&.
double obtem_aliquota_ipi_produto(const QString& n, double aliquota_ipi) {
    if (localiza_natureza(n) && natureza("INCIDE_IPI") == QLatin1String("2")) {
        return aliquota_ipi;
    }
    return 0;
}

// The lookup goes on for a taxed line with a product rate above zero, or for a "60" line sold to a
// final consumer whose registration reads "ISENTO". Within the company's state the product's own
// rate is the answer; across states the rate table decides.
double obtem_aliquota_icms_produto(const QString& n, const QString& consumidor_final, const QString& cnpj_cpf,
                                   const QString& ie_rg, const QString& estado_empresa, const QString& estado_cliente,
                                   const QString& tributo_icms, double aliquota_produto) {
    if (!localiza_natureza(n)) {
        return 0;
    }
    const QString s = digitos_situacao(situacao_efetiva(tributo_icms));
    const bool procura = (natureza("INCIDE_ICMS") == QLatin1String("2") && !isento(s) && aliquota_produto > 0) ||
                         (consumidor_final == QLatin1String("2") && s == QLatin1String("60") &&
                          ie_rg == QLatin1String("ISENTO"));
    if (!procura) {
        return 0;
    }
    if (estado_cliente != estado_empresa) {
        // 18 characters is a CNPJ with its punctuation; a CPF with punctuation has 14. Without a
        // CNPJ and a registration the rate of the company's own state is read, so an SP company
        // selling to a person in BA uses the SP row.
        const bool cnpj = cnpj_cpf.trimmed().size() == 18 && !ie_rg.trimmed().isEmpty();
        dm->dspaliquota_icms.param("ESTADO") = cnpj ? estado_cliente : estado_empresa;
        dm->dspaliquota_icms.abre(dm->qryaliquota_icms);
        const double a = dm->qryaliquota_icms.fieldByName("ALIQUOTA_ICMS").asFloat();
        return a > 0 ? a : 0;
    }
    return aliquota_produto;
}

double obtem_aliquota_icms_destino(const QString& n, const QString& consumidor_final,
                                   const QString& classificacao_fiscal, const QString& estado_empresa,
                                   const QString& estado_cliente, const QString& tributo_icms, double aliquota_icms) {
    // Cleared before the gates, so that a refused line does not keep the legislation of the line
    // before it.
    legislacao_aliquota_destino = 0;
    // The order of the || carries the rule: incide reads the nature's flags, which are valid only
    // after localiza_natureza has placed the row.
    if (!portao_interestadual(consumidor_final, estado_empresa, estado_cliente) || !localiza_natureza(n) ||
        !incide(situacao_efetiva(tributo_icms), aliquota_icms)) {
        return 0;
    }
    return aliquota_destino(classificacao_fiscal, estado_empresa, estado_cliente);
}

// A freight document brings no tax situation or product rate, so the incide test has no
// counterpart here.
double obtem_aliquota_icms_destino_cte(const QString& n, const QString& consumidor_final,
                                       const QString& classificacao_fiscal, const QString& estado_origem,
                                       const QString& estado_destino) {
    legislacao_aliquota_destino = 0;
    if (!portao_interestadual(consumidor_final, estado_origem, estado_destino) || !localiza_natureza(n)) {
        return 0;
    }
    return aliquota_destino(classificacao_fiscal, estado_origem, estado_destino);
}

// Same gates as the destination rate, but the extra percentage is read from the state pair alone;
// the classification has no say and legislacao_aliquota_destino is left as it was.
double obtem_aliquota_fcp(const QString& n, const QString& consumidor_final, const QString& estado_empresa,
                          const QString& estado_cliente, const QString& tributo_icms, double aliquota_icms) {
    if (!portao_interestadual(consumidor_final, estado_empresa, estado_cliente) || !localiza_natureza(n) ||
        !incide(situacao_efetiva(tributo_icms), aliquota_icms)) {
        return 0;
    }
    localiza_destino(estado_empresa, estado_cliente);
    return dm->qryaliquota_icms_destino.fieldByName("ALIQUOTA_FCP").asFloat();
}

double obtem_aliquota_fcp_cte(const QString& n, const QString& consumidor_final, const QString& estado_origem,
                              const QString& estado_destino) {
    if (!portao_interestadual(consumidor_final, estado_origem, estado_destino) || !localiza_natureza(n)) {
        return 0;
    }
    localiza_destino(estado_origem, estado_destino);
    return dm->qryaliquota_icms_destino.fieldByName("ALIQUOTA_FCP").asFloat();
}

double obtem_aliquota_interestadual(const QString& n, const QString& consumidor_final, const QString& estado_empresa,
                                    const QString& estado_cliente, const QString& tributo_icms, double aliquota_icms) {
    // The situation as passed: the nature's own plays no part here.
    if (!portao_interestadual(consumidor_final, estado_empresa, estado_cliente) || !localiza_natureza(n) ||
        !incide(tributo_icms, aliquota_icms)) {
        return 0;
    }
    // The first digit is the origin of the goods: "100" gives 4 whatever the states, while "000"
    // from SP to BA goes on to the table and gives 7.
    if (tributo_icms.left(1) != QLatin1String("0")) {
        return 4;
    }
    return regra_7_12(estado_empresa, estado_cliente);
}

double obtem_aliquota_interestadual_cte(const QString& n, const QString& consumidor_final,
                                        const QString& estado_origem, const QString& estado_destino) {
    if (!portao_interestadual(consumidor_final, estado_origem, estado_destino) || !localiza_natureza(n)) {
        return 0;
    }
    return regra_7_12(estado_origem, estado_destino);
}

// Refuses on the arguments first, then on the nature's flags, and looks for the year last, so the
// extra query runs only for a return that really has a share.
double obtem_percentual_partilha_icms(const QString& estado_empresa, const QString& estado_cliente,
                                      const QString& consumidor_final, const QString& tipo_ie,
                                      const QString& finalidade, const QString& n, int ano_referenciada, int serie,
                                      int numero) {
    if (!portao_partilha(consumidor_final, tipo_ie, estado_empresa, estado_cliente)) {
        return 0;
    }
    int ano = QDate::currentDate().year();
    localiza_natureza(n);
    // Only the nature's own situation is judged here; no product situation is passed in.
    const QString s = digitos_situacao(natureza("TRIBUTO_ICMS"));
    if (natureza("GERA_PARTILHA_ICMS") != QLatin1String("2")) {
        return 0;
    }
    if (!((natureza("INCIDE_ICMS") == QLatin1String("2") && !isento(s)) ||
          (natureza("INCIDE_SUBST_TRIBUTARIA") == QLatin1String("2") && s == QLatin1String("60")))) {
        return 0;
    }
    if (finalidade == QStringLiteral("Devolução")) {
        // A return follows the year of the invoice it returns: one issued in 2019 against a 2017
        // sale gives 60, not 100.
        if (ano_referenciada > 0) {
            ano = ano_referenciada;
        } else {
            // Runs in the open transaction, so references written by the same save are seen. One
            // row is read; when the outer join finds no invoice the year stays the current one.
            db::Statement st(dm->Firebird,
                             " SELECT EXTRACT(YEAR FROM NFR.EMISSAO) ANO FROM MOV_IT_NOTA_VENDA_REFERENCIADA I "
                             " LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA NFR ON(NFR.EMPRESA = I.EMPRESA "
                             "AND NFR.SERIE = I.SERIE_NOTA_FISCAL AND NFR.NUMERO = I.NUMERO_NOTA_FISCAL) "
                             " WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO ",
                             dm->Firebird.openTransaction());
            st.param("EMPRESA") = empresa_atual;
            st.param("SERIE") = serie;
            st.param("NUMERO") = numero;
            st.execute();
            if (st.next() && st.fieldByName("ANO").asInteger() > 0) {
                ano = st.fieldByName("ANO").asInteger();
            }
            st.close();
        }
    }
    return partilha_por_ano(ano);
}

double obtem_percentual_partilha_icms_cte(const QString& estado_origem, const QString& estado_destino,
                                          const QString& consumidor_final, const QString& tipo_ie,
                                          const QString& n) {
    if (!portao_partilha(consumidor_final, tipo_ie, estado_origem, estado_destino)) {
        return 0;
    }
    localiza_natureza(n);
    if (natureza("GERA_PARTILHA_ICMS") != QLatin1String("2")) {
        return 0;
    }
    return partilha_por_ano(QDate::currentDate().year());
}

// "Ajuste", and a text that matches none of the names, falls to 3.
int converte_finalidade_nfe(const QString& finalidade) {
    if (finalidade == QLatin1String("Normal")) {
        return 1;
    }
    if (finalidade == QLatin1String("Complementar")) {
        return 2;
    }
    if (finalidade == QStringLiteral("Devolução")) {
        return 4;
    }
    return 3;
}

// The static object outlives the calls, so the pointer handed out stays valid until the program
// ends.
void registra_regras_nfe() {
    static RegrasInstaladas regras;
    regras_aliquota_nfe = &regras;
}

}  // namespace zx
