// An Epson printer that refuses a command by its own rules (not a fault made up for the case):
// the till sees the refusal as a failure and shows the printer's own words.
#include "platform/ui/abort.h"
#include "pos/impressora_fiscal_teste.h"

namespace zx::test {
namespace recusa_epson_ecf {

using namespace zx::ecf;

class RecusaEpsonEcfTest : public ImpressoraFiscalTest {};

TEST_F(RecusaEpsonEcfTest, ARefusedCommandFailsWithThePrintersWords) {
    struct Caso {
        const char* nome;
        const char* funcao;
        // Leaves the printer where it refuses; the refused call through the layer, true when
        // the layer reports success.
        bool (*recusado)();
        const char* mensagem;
    };
    const Caso casos[] = {
        {"segundo cupom com um aberto", "EPSON_Fiscal_Abrir_Cupom",
         [] {
             abre_cupom_fiscal();
             try {
                 abre_cupom_fiscal();
             } catch (const Abort&) {
                 return false;
             }
             return true;
         },
         "Cupom fiscal aberto"},
        {"cancelamento sem cupom a cancelar", "EPSON_Fiscal_Cancelar_Cupom",
         [] { return cancela_cupom_fiscal(); }, "Cancelamento não permitido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T900F")));
        caixas();
        logErros();
        EXPECT_FALSE(c.recusado());
        const QStringList vistas = caixas();
        ASSERT_EQ(vistas.size(), 1) << vistas.join('|').toStdString();
        // The printer's message comes blank-filled to its buffer.
        EXPECT_EQ(vistas[0].trimmed(), QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(logErros().contains(QStringLiteral("Função ECF.: %1\r\n").arg(c.funcao)));
        // The printer did refuse: the journal holds a call that did not succeed.
        const QJsonObject ultima = simulador().chamadas(QString::fromLatin1(c.funcao)).last();
        EXPECT_NE(ultima[QStringLiteral("retorno")].toInt(), 0);
    }
}

}  // namespace recusa_epson_ecf
}  // namespace zx::test
