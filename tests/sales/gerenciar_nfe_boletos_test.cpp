// The boletos attached to an NF-e issue notice are only the ones made for that invoice: files an
// earlier notice left in the temporary folder never go to another customer.

#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace zx::test {
namespace {

class BoletosEmailNFeTest : public GerenciarNFeTest {
protected:
    QStringList anexos() {
        return linhas(QStringLiteral("SELECT COALESCE(CAMINHO_ARQUIVO, '') FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"));
    }
};

// Two accounts issue boletos, so the boleto window asks which; closed without printing, the
// notice goes with the DANFE and the XML alone, not with the boletos of an earlier invoice
// still lying in the folder.
TEST_F(BoletosEmailNFeTest, BoletosLeftByAnEarlierNoticeAreNeverAttached) {
    registra_telas_receber();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    diretorio_temp = temp.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(diretorio_temp));
    for (const char* antigo : {"Boleto_01.pdf", "Boleto_02.pdf", "Boleto_03.pdf"}) {
        QFile f(QDir(diretorio_temp).filePath(QString::fromLatin1(antigo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 boleto de outro cliente");
    }
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    for (int conta : {2, 3}) {
        executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO, BANCO, GERA_BOLETO_BANCARIO) "
                "VALUES (1, " + std::to_string(conta) + ", 'BANCO " + std::to_string(conta) + "', 'Banco', 0, 237, '2')");
    }
    nota(75, QStringLiteral("NFE Autorizada"));
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ENTRADA, A_VISTA) VALUES (1, 'NF', 'NF', 1, 75, "
            "75, '1', 1, DATE '2024-03-15', DATE '2024-04-15', 50, 50, 50, '1', '1')");
    contaEmailSemServidor();
    auto j = janela(QStringLiteral("NFe"));
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    messages().answers = {true, true};
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnemail")); });
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Confirmação: Desejas Gerar e Enviar os Boletos da Nota Fiscal?")))
        << vistas.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(abertas.contains(QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario")))
        << abertas.join(QStringLiteral(", ")).toStdString();
    const QStringList a = anexos();
    ASSERT_EQ(a.size(), 2) << a.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(a[0].endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(a[1].endsWith(QStringLiteral("-nfe.xml")));
    diretorio_temp.clear();
}

}  // namespace
}  // namespace zx::test
