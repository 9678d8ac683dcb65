// The freight of a CT-e priced by its recipient's postcode range, on the CT-e window's own header
// and value lines: the weight for freight, the band, the excess, the ad valorem share, the
// additional amount and the gross-up, the lines' types and the CT-e total, and the failures said.

#include "transport/frete_faixa_cep.h"
#include "app/udm.h"
#include "platform/db/clientdataset.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::FreteFaixaCEP;
using transporte::NotaFrete;
using transporte::Tfrmmov_conhecimento_transporte;

const QString kSemFaixa = QStringLiteral(
    "Atenção: Não foi possível calcular o valor do frete, faixa de CEP do destinatário não foi "
    "cadastrada: ");
const QString kMaisDeUma = QStringLiteral(
    "Atenção: Não foi possível calcular o valor do frete, foram encontradas mais de uma faixa "
    "cadastrada para o CEP do "
    "destinatário: ");
const QString kSemExcedente = QStringLiteral(
    "Atenção: Não foi possível calcular o valor excedente para a faixa de CEP do destinatário: ");

// The company's five component types, each a "Sim" type of the fixed list.
const char* const kTiposEmpresa =
    "PESO_POR_METRO_CUBICO = 300, TIPO_VALOR_PADRAO = 2, TIPO_VALOR_EXCEDENTE = 3, "
    "TIPO_VALOR_AD_VALOREM = 4, "
    "TIPO_VALOR_ADICIONAL = 5, TIPO_VALOR_PERC_ADICIONAL = 6";

struct Caso {
    const char* nome;
    double peso_bruto, cubagem, mercadorias;
    const char* cep;
    const char* empresa;  // company settings changed after the five types
    double peso;          // weight for freight
    QStringList linhas;   // "type|description|value"
    double total;
    QString mensagem;  // the one message shown, or none
};

const Caso kCasos[] = {
    {"cubed weight above the last band",
     120,
     0.5,
     10000,
     "13.100-000",
     "",
     150,
     {"2|FRETE VALOR|80.00", "3|SEC/CAT|45.00", "4|ADEME|30.00", "5|AGENDAMENTO|5.00",
      "6|SEGURO|17.78"},
     177.78,
     {}},
    {"postcode typed without punctuation",
     120,
     0.5,
     10000,
     "13100000",
     "",
     150,
     {"2|FRETE VALOR|80.00", "3|SEC/CAT|45.00", "4|ADEME|30.00", "5|AGENDAMENTO|5.00",
      "6|SEGURO|17.78"},
     177.78,
     {}},
    {"weight equal to a band, no cubage",
     50,
     0,
     0,
     "13.100-000",
     "",
     50,
     {"2|FRETE VALOR|45.00", "5|AGENDAMENTO|5.00", "6|SEGURO|5.56"},
     55.56,
     {}},
    {"no weight takes the first band",
     0,
     0,
     0,
     "13.100-000",
     "",
     0,
     {"2|FRETE VALOR|20.00", "5|AGENDAMENTO|5.00", "6|SEGURO|2.78"},
     27.78,
     {}},
    {"cubage without the company's weight per m3",
     20,
     3,
     0,
     "13.100-000",
     "PESO_POR_METRO_CUBICO = 0",
     20,
     {"2|FRETE VALOR|45.00", "5|AGENDAMENTO|5.00", "6|SEGURO|5.56"},
     55.56,
     {}},
    {"gross-up of 10 % over 100.00",
     5,
     0,
     0,
     "20.500-000",
     "",
     5,
     {"5|AGENDAMENTO|100.00", "6|SEGURO|11.11"},
     111.11,
     {}},
    {"no range",
     120,
     0.5,
     10000,
     "90.000-000",
     "",
     150,
     {},
     0,
     kSemFaixa + QStringLiteral("90.000-000")},
    {"two active ranges",
     120,
     0.5,
     10000,
     "13.450-000",
     "",
     150,
     {},
     0,
     kMaisDeUma + QStringLiteral("13.450-000")},
    {"an inactive range overlapping counts for nothing",
     10,
     0,
     0,
     "13.050-000",
     "",
     10,
     {"2|FRETE VALOR|20.00", "5|AGENDAMENTO|5.00", "6|SEGURO|2.78"},
     27.78,
     {}},
    {"no excess price",
     30,
     0,
     0,
     "30.100-000",
     "",
     30,
     {"2|FRETE VALOR|20.00"},
     20.00,
     kSemExcedente + QStringLiteral("30.100-000")},
    // The additional amount goes into the fixed value's line, so the lines add up to what the
    // gross-up was computed on.
    {"a component without its own type joins the default line",
     120,
     0.5,
     10000,
     "13.100-000",
     "TIPO_VALOR_ADICIONAL = NULL",
     150,
     {"2|FRETE VALOR|85.00", "3|SEC/CAT|45.00", "4|ADEME|30.00", "6|SEGURO|17.78"},
     177.78,
     {}},
    {"a component without its own type and no default line",
     5,
     0,
     0,
     "20.500-000",
     "TIPO_VALOR_ADICIONAL = NULL",
     5,
     {"2|FRETE VALOR|100.00", "6|SEGURO|11.11"},
     111.11,
     {}},
};

class FreteFaixaCepTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Rule 1: three bands, 0.90 per kg above them, 0.3 % ad valorem, 5.00 and 10 % "sob o
        // cálculo".
        regra(1, "13.000-000", "13.499-999", 5, 0.3, 10, 1);
        banda("CAD_IT_FAIXA_CEP_FIXO", 1, 1, "'KG', 10, 20");
        banda("CAD_IT_FAIXA_CEP_FIXO", 1, 2, "'KG', 50, 45");
        banda("CAD_IT_FAIXA_CEP_FIXO", 1, 3, "'KG', 100, 80");
        // Only "KG" rows count: a ton's band and price are passed over.
        banda("CAD_IT_FAIXA_CEP_FIXO", 1, 4, "'TON', 1, 1000");
        banda("CAD_IT_FAIXA_CEP_EXCEDENTE", 1, 1, "'TON', 500");
        banda("CAD_IT_FAIXA_CEP_EXCEDENTE", 1, 2, "'KG', 0.9");
        // Rule 2: no bands, 100.00 additional and 10 %.
        regra(2, "20.000-000", "20.999-999", 100, 0, 10, 1);
        // Rule 3: one band and no excess price.
        regra(3, "30.000-000", "30.999-999", 0, 0, 0, 1);
        banda("CAD_IT_FAIXA_CEP_FIXO", 3, 1, "'KG', 10, 20");
        // Rule 4 overlaps rule 1 from 13.400-000; rule 5, inactive, from 13.000-000.
        regra(4, "13.400-000", "13.599-999", 1, 0, 0, 1);
        regra(5, "13.000-000", "13.099-999", 1, 0, 0, 2);
        mensagens();
    }

    void regra(int codigo, const char* inicial, const char* final_, double adicional,
               double ad_valorem, double fixo, int inativo) {
        executa(
            "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, DESCRICAO, "
            "VALOR_ADICIONAL, "
            "PERCENTUAL_NOTA_FISCAL, PERCENTUAL_FIXO, INATIVO) VALUES (1, " +
            std::to_string(codigo) + ", '" + inicial + "', '" + final_ + "', 'ROTA', " +
            std::to_string(adicional) + ", " + std::to_string(ad_valorem) + ", " +
            std::to_string(fixo) + ", " + std::to_string(inativo) + ")");
    }
    void banda(const char* tabela, int faixa, int seq, const char* valores) {
        const std::string colunas = std::string(tabela) == "CAD_IT_FAIXA_CEP_FIXO"
                                        ? "UNIDADE, QUANTIDADE, VALOR_FIXO"
                                        : "UNIDADE, VALOR_EXCEDENTE";
        executa(std::string("INSERT INTO ") + tabela + " (EMPRESA, FAIXA_CEP, SEQ, " + colunas +
                ") VALUES (1, " + std::to_string(faixa) + ", " + std::to_string(seq) + ", " +
                valores + ")");
    }

    static std::unique_ptr<Tfrmmov_conhecimento_transporte> abre() {
        auto j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }

    static QStringList linhasValor(Tfrmmov_conhecimento_transporte& j) {
        QStringList l;
        db::ClientDataSet& v = j.registro().detalhe(1);
        for (v.first(); !v.eof(); v.next()) {
            l << v.fieldByName("CONHECIMENTO_TIPO_VALOR").asString() + QLatin1Char('|') +
                     v.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").asString() + QLatin1Char('|') +
                     QString::number(v.fieldByName("VALOR").asFloat(), 'f', 2);
        }
        return l;
    }
};

TEST_F(FreteFaixaCepTest, TheRuleOfTheRecipientsPostcodePricesTheCte) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        empresa(kTiposEmpresa);
        if (*c.empresa) {
            empresa(c.empresa);
        }
        auto j = abre();
        db::ClientDataSet& cab = j->cabecalho();
        ASSERT_NE(cab.state(), db::ClientDataSet::State::Browse);
        cab.fieldByName("CEP_DESTINATARIO").setValue(QString::fromLatin1(c.cep));
        cab.fieldByName("TOTAL_NOTA_FISCAL").setValue(c.mercadorias);
        // A line of an earlier pricing goes.
        db::ClientDataSet& v = j->registro().detalhe(1);
        v.append();
        v.fieldByName("CONHECIMENTO_TIPO_VALOR").setText(QStringLiteral("9"));
        v.fieldByName("VALOR").setValue(1.0);
        v.post();
        mensagens();

        const NotaFrete nota{c.peso_bruto, c.cubagem, QString::fromLatin1(c.cep)};
        FreteFaixaCEP frete(cab, v);
        EXPECT_DOUBLE_EQ(frete.CalculaPesoTributavel(nota), c.peso);
        frete.CalculaFreteFaixaCEP(nota);

        EXPECT_EQ(linhasValor(*j), c.linhas);
        EXPECT_NEAR(cab.fieldByName("TOTAL").asFloat(), c.total, 1e-9);
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        cab.cancel();
        j.reset();
    }
}

// The gross-up keeps four places: 100.00 at 10 % is 11.1111, written 11.11; the CT-e total and the
// running total agree with the lines.
TEST_F(FreteFaixaCepTest, TheRunningTotalKeepsFourPlacesWhileTheLinesKeepCents) {
    empresa(kTiposEmpresa);
    auto j = abre();
    db::ClientDataSet& cab = j->cabecalho();
    cab.fieldByName("CEP_DESTINATARIO").setValue(QStringLiteral("20.500-000"));
    FreteFaixaCEP frete(cab, j->registro().detalhe(1));
    frete.CalculaFreteFaixaCEP(NotaFrete{5, 0, QStringLiteral("20.500-000")});
    EXPECT_EQ(frete.total(), 1111111);
    ASSERT_TRUE(frete.LocalizaFaixaCEP());
    EXPECT_EQ(frete.faixa()->cadastro, 2);
    EXPECT_EQ(frete.faixasEncontradas(), 1);
    // An amount of 0 or less appends nothing.
    frete.AdicionaComponenteValor(QStringLiteral("7"), 0);
    frete.AdicionaComponenteValor(QStringLiteral("7"), -5000);
    EXPECT_EQ(linhasValor(*j), (QStringList{"5|AGENDAMENTO|100.00", "6|SEGURO|11.11"}));
    cab.cancel();
}

}  // namespace
}  // namespace zx::test
