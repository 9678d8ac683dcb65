// Customer cheques filled on the till's cheque printer (a Bematech fiscal printer's station or a
// DP-20 behind BemaDP32), on the printer simulator's libraries.
#include "pos/impressora_ecf_caixa_teste.h"

#include <QJsonValue>

namespace zx::test {
namespace cheque_ecf_teste {

// At 62 characters this is longer than the 45 that the two Bematech FI calls are expected to
// carry, so the cases below see where the name is cut.
const QString kFavorecidoEcf =
    QStringLiteral("COMERCIO DE MATERIAIS DE CONSTRUCAO SAO JOAO DA BOA VISTA LTDA");

// Fixture for one cheque. A test sets up the fiscal printer, then the cheque printer with
// cheque(), prints, and reads the simulator's journal back with chamadasCheque().
class ChequeEcfTest : public ImpressoraEcfCaixaTest {
protected:
    // The calls the cheque work made, as "function(arguments)" ("<null>" for a null text).
    QStringList chamadasCheque() const {
        QStringList l;
        for (const QJsonObject& c : simulador_->diario()) {
            const QString f = c.value(QStringLiteral("funcao")).toString();
            // The Bematech_DP_ prefix is needed as well as "Cheque": opening the port and locking
            // the document lack that word in their names. Calls that match neither belong to the
            // fiscal printer and are left out.
            if (!f.contains(QLatin1String("Cheque")) &&
                !f.startsWith(QLatin1String("Bematech_DP_"))) {
                continue;
            }
            QStringList a;
            for (const QJsonValue& v : c.value(QStringLiteral("args")).toArray()) {
                // Null is tested first because toString() gives empty text for it, which would
                // look the same as an empty argument. Numbers go through toInt() because
                // toString() is empty for them too: the lock's 1 is written "1".
                a << (v.isNull()     ? QStringLiteral("<null>")
                      : v.isDouble() ? QString::number(v.toInt())
                                     : v.toString());
            }
            l << f + QLatin1Char('(') + a.join(QLatin1Char('|')) + QLatin1Char(')');
        }
        return l;
    }
    void cheque(const char* modelo, const char* porta = "COM1") {
        // Both values go between the quotes just as given, so an apostrophe in either would break
        // the text.
        caixa(std::string("MARCA_MODELO_IMPRESSORA_CHEQUE = '") + modelo +
              "', PORTA_IMPRESSORA_CHEQUE = '" + porta + "'");
    }
    // The payment screen's sequence for one cheque.
    void imprimeUmCheque(const QString& banco, const QString& data) {
        ecf::abre_porta_impressora_cheque();
        // Failures come back in this global, not as a return value, so it is read after each step.
        // A port that did not open gets no print, and a failed print returns before the port is
        // closed.
        if (erro_impressora_fiscal) {
            return;
        }
        ecf::imprime_cheque(banco, QStringLiteral("1.234,56"), kFavorecidoEcf,
                            QStringLiteral("SAO JOAO DA BOA VISTA DO NORTE DE MINAS"), data,
                            QString());
        if (erro_impressora_fiscal) {
            return;
        }
        ecf::fecha_porta_impressora_cheque();
    }
};

TEST_F(ChequeEcfTest, EachChequePrinterGetsTheChequeInItsOwnForm) {
    struct Caso {
        const char* cheque;
        // The exact calls in order. Bank "1" is expected as "001" everywhere; the FI calls keep
        // the date's slashes and cut the place to 27 characters, while the DP-20 gets 15032024 and
        // null for both names.
        QStringList chamadas;
    } casos[] = {
        {"BEMATECH MP-40 FI",
         {"Bematech_FI_ImprimeCheque(001|1.234,56|COMERCIO DE MATERIAIS DE CONSTRUCAO SAO JOAO "
          "|SAO JOAO DA BOA VISTA DO "
          "NO|15/03/2024|)"}},
        {"BEMATECH MP-6000 TH FI",
         {"Bematech_FI_ImprimeChequeMFD(001|1.234,56|COMERCIO DE MATERIAIS DE CONSTRUCAO SAO JOAO "
          "|SAO JOAO DA BOA VISTA "
          "DO NO|15/03/2024||0|0)"}},
        {"BEMATECH DP-20",
         {"Bematech_DP_IniciaPorta(/dev/ttyUSB0)", "Bematech_DP_TravaDocumento(1)",
          "Bematech_DP_ImprimeCheque(001|1.234,56|<null>|<null>|15032024|<null>)",
          "Bematech_DP_TravaDocumento(0)", "Bematech_DP_FechaPorta()"}},
        {"", {}},
        {"EPSON TM-T88FB", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cheque);
        // The printer is set up again on each pass because the whole journal is compared: calls
        // left from the previous case would fail the next one.
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-40 FI"));
        configura(QStringLiteral("Dispositivo_COM1"), QStringLiteral("/dev/ttyUSB0"));
        cheque(c.cheque);
        imprimeUmCheque(QStringLiteral("1"), QStringLiteral("15/03/2024"));
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_FALSE(confirmado);
        // The last two cases expect an empty list: with no cheque printer, or one outside the
        // handled models, nothing is sent and no error or message appears.
        EXPECT_EQ(chamadasCheque(), c.chamadas);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(ChequeEcfTest, APortWithoutADeviceIsHandedOverByItsName) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-40 FI"));
    // COM2 has no Dispositivo_ entry in this test, unlike COM1 above, so the port name itself must
    // reach the library.
    cheque("BEMATECH DP-20", "COM2");
    ecf::abre_porta_impressora_cheque();
    EXPECT_EQ(chamadasCheque(), QStringList{"Bematech_DP_IniciaPorta(COM2)"});
}

// Every failure says what the printer meant (a code the table lacks included), asks to try
// again, and a failed print still releases the document.
TEST_F(ChequeEcfTest, ChequePrinterFailuresAreShownAndAskForAnotherTry) {
    struct Caso {
        const char* cheque;
        const char* funcao;
        // What counts as failure depends on the function: 0 for opening the port, negative codes
        // for printing. The same -2 has a different text on the DP-20 and on the MP-40 FI.
        int retorno;
        QStringList mensagens;
    } casos[] = {
        {"BEMATECH DP-20",
         "Bematech_DP_ImprimeCheque",
         -3,
         {"Atenção: Banco não cadastrado. Verifique...",
          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"}},
        {"BEMATECH DP-20",
         "Bematech_DP_ImprimeCheque",
         -2,
         {"Atenção: Parâmetro de comando inválido. Verifique...",
          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"}},
        {"BEMATECH DP-20",
         "Bematech_DP_ImprimeCheque",
         -9,
         {"Atenção: Erro -9 da impressora de cheques",
          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"}},
        {"BEMATECH DP-20",
         "Bematech_DP_IniciaPorta",
         0,
         {"Atenção: Erro de comunicação com a impressora. Verifique...",
          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"}},
        {"BEMATECH MP-40 FI",
         "Bematech_FI_ImprimeCheque",
         -2,
         {"Atenção: Parâmetro inválido na Função !",
          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + std::to_string(c.retorno));
        SimuladorEcf& sim = impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI"));
        cheque(c.cheque);
        sim.falha(QJsonObject{{"funcao", c.funcao}, {"vezes", 1}, {"retorno", c.retorno}});
        // Answers are used in order. The question's true ends up in confirmado, and as
        // imprimeUmCheque does not loop, it is still there to be checked.
        messages().answers = {false, true};  // the message, then the question
        imprimeUmCheque(QStringLiteral("237"), QStringLiteral("15/03/2024"));
        EXPECT_TRUE(erro_impressora_fiscal);
        EXPECT_TRUE(confirmado);
        EXPECT_EQ(mensagens(), c.mensagens);
        const QStringList chamadas = chamadasCheque();
        // Only a DP-20 print has a lock to release: a port that failed to open never got that far,
        // and the FI call uses none. The release is the last call because the helper returns
        // before closing the port.
        if (QLatin1String(c.funcao) == QLatin1String("Bematech_DP_ImprimeCheque")) {
            ASSERT_GE(chamadas.size(), 2);
            EXPECT_EQ(chamadas.last(), QStringLiteral("Bematech_DP_TravaDocumento(0)"));
        }
        messages().answers.clear();
    }
}

}  // namespace cheque_ecf_teste
}  // namespace zx::test
