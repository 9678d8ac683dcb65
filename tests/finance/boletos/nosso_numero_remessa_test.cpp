// Every CNAB 400 writer keeps the whole own number in its field or refuses the title: two
// titles whose own numbers fill the field and differ in their leading digit give two records the
// independent reader tells apart, and one digit more refuses the title, naming it, with no file
// left behind. Cut on the left, two titles would give one record and the bank settle the wrong one.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/registros_lidos.h"

#include "bancos_bcn_teste.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

struct CasoRemessa {
    const char* banco;
    const char* variante;  // the account's layout (TipoLayout), where the bank has several
    int largura;           // the own number's field in the detail record
};

const CasoRemessa kCasos[] = {
    {"033", "", 8}, {"291", "", 8}, {"320", "", 8}, {"409", "", 11},
    {"085", "CECRED", 16}, {"275", "", 7}, {"479", "", 9}, {"104", "SIGCB", 10},
};

TEST(NossoNumeroRemessa400, CadaEscritorGuardaONumeroInteiroOuRecusaOTitulo) {
    for (const CasoRemessa& c : kCasos) {
        SCOPED_TRACE(c.banco);
        const QString zeros(c.largura - 1, u'0');
        const QStringList nossos{QStringLiteral("1") + zeros.chopped(1) + QStringLiteral("7"),
                                 QStringLiteral("2") + zeros.chopped(1) + QStringLiteral("7")};
        const auto ajusta = [&](const QStringList& numeros) {
            return [&c, numeros](TgbTitulo& t, int i) {
                t.TipoLayout = QLatin1String(c.variante);
                t.NossoNumero = numeros.at(i);
                t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
            };
        };
        const BcnArquivo a = bcn_remessa(c.banco, 2, ajusta(nossos));
        ASSERT_TRUE(a.gerou) << a.erro.toStdString();
        const SaidaPrograma lido = bcn_leitor(c.banco, a.caminho);
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        const std::vector<QJsonObject> detalhes =
            registros_lidos(QJsonDocument::fromJson(lido.saida).object(), "detalhe");
        ASSERT_EQ(detalhes.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(campo_lido(detalhes[static_cast<std::size_t>(i)], "nosso_numero").trimmed(), nossos[i]);
        }

        // One digit more than the field holds: the title is named and nothing is written.
        const QString longo = QStringLiteral("3") + QString(c.largura, u'0');
        const BcnArquivo recusado = bcn_remessa(c.banco, 2, ajusta({nossos[0], longo}));
        EXPECT_FALSE(recusado.gerou);
        EXPECT_FALSE(recusado.existe);
        EXPECT_TRUE(recusado.erro.startsWith(
            QStringLiteral("Nosso número '%1' do título (documento NF 1002) não cabe nas %2 posições do arquivo "
                           "remessa do banco %3")
                .arg(longo)
                .arg(c.largura)
                .arg(QLatin1String(c.banco))))
            << recusado.erro.toStdString();
    }
}

}  // namespace
}  // namespace zx::test
