// The freight-bill lookup read backwards by issue date from the top row: the rows before that date
// come (not the table from its start), and of one day's many bills the page read
// first holds the latest by carrier and number, the ones next to the list already shown, so no
// bill of that day goes missing between the rows on screen.
#include "common/uglobal.h"
#include "finance/payables/consulta_pagar_teste.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace pagina_conhecimento {

enum ColunaPagina { PgNumero = 0, PgEmissao, PgTransportadora };

class PaginaConhecimentoTest : public ConsultaPagarTest {
protected:
    void SetUp() override {
        ConsultaPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Six carriers, TRANSP A to TRANSP F, six bills each on 09/06/2024; three more on the 10th.
        int numero = 0;
        const auto conhecimento = [&](int carrier, const char* emissao) {
            ++numero;
            executa(QStringLiteral("INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, TRANSPORTADORA, "
                                   "CNPJ_CPF_TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE, EMISSAO, ALIQUOTA_ICMS, BASE_ICMS, "
                                   "VALOR_ICMS, VALOR_FRETE, PLANO_CONTAS, STATUS) VALUES (1, %1, %2, '11.222.333/0001-81', "
                                   "'CTE-%1', DATE '%3', 12, 100, 12, 100, '02.01.01.01.003', 'Pendente')")
                        .arg(numero)
                        .arg(carrier)
                        .arg(QString::fromLatin1(emissao))
                        .toStdString());
        };
        for (int t = 0; t < 6; ++t) {
            executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (%1, 'TRANSP %2', "
                                   "'2')")
                        .arg(41 + t)
                        .arg(QChar(u'A' + t))
                        .toStdString());
        }
        // Carriers interleaved, so that the numbers order no carrier.
        for (int n = 0; n < 6; ++n) {
            for (int t = 0; t < 6; ++t) {
                conhecimento(41 + (t + n) % 6, "2024-06-09");
            }
        }
        for (int n = 0; n < 3; ++n) {
            conhecimento(41, "2024-06-10");
        }
    }
};

TEST_F(PaginaConhecimentoTest, ReadingBackwardsByDateTakesTheDaysLatestBillsFirst) {
    auto& t = abreConsulta(QStringLiteral("frmcons_conhecimento_frete"));
    t.tecla(Qt::Key_F3);
    pesquisa(QStringLiteral("10062024"));
    ASSERT_EQ(atual(PgEmissao), QStringLiteral("10/06/2024"));
    t.foca(QStringLiteral("dbconsulta"));
    t.tecla(Qt::Key_Up);
    const QStringList transportadoras = coluna(PgTransportadora);
    ASSERT_EQ(transportadoras.size(), 30);
    // The 30 of the 36 bills of the 9th nearest the 10th: carriers B to F, none of A.
    EXPECT_FALSE(transportadoras.contains(QStringLiteral("TRANSP A")));
    EXPECT_EQ(transportadoras.count(QStringLiteral("TRANSP F")), 6);
    EXPECT_EQ(transportadoras.first(), QStringLiteral("TRANSP B"));
    EXPECT_EQ(atual(PgTransportadora), QStringLiteral("TRANSP F"));
    // The cursor on the day's last bill: carrier F's highest number.
    const QString ultimo = linhas(QStringLiteral("SELECT MAX(NUMERO) FROM MOV_CONHECIMENTO_FRETE WHERE TRANSPORTADORA = 46"))
                               .value(0);
    EXPECT_EQ(atual(PgNumero), ultimo);
}

}  // namespace pagina_conhecimento
}  // namespace zx::test
