// The mail of an authorised manifest whose signed file is no longer in the MDF-e folder: the
// missing file is named and nothing is written or sent (a mail without the manifest is no proof).

#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QDir>
#include <QFileInfo>

namespace zx::test {
namespace {

// Seeds a carrier, its vehicle, manifest 7 and the company's sender address, then drives the
// manifest screen as a user would. F10 and the e-mail button are pressed in turn, with the answer
// to the question queued beforehand. The test itself never creates the signed XML, so the screen
// must stop at the lookup in the folder given by fiscal::pasta_documentos_mdfe(). The outcome is
// judged by the messages raised, the temporary PDF and the mail table.
class EmailMdfeArquivoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so this
        // one has to stop by itself.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (40, "
            "'TRANSPORTES RAPIDO LTDA', '2')");
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, "
            "ESTADO_PLACA) VALUES (40, 1, 'ABC-1D23', 'SP')");
        executa(
            "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO, HORA, "
            "STATUS, TRANSPORTADORA, VEICULO_TRACAO, NUMERO_LOTE, IDENTIFICACAO_ARQUIVO_XML, "
            "TIPO_DOCUMENTO) VALUES (1, 1, 7, '2024-03-10', '14:30', 'MDFE Autorizado', 40, 1, 1, "
            "'35240311222333000181580010000000071200000070-mdfe.xml', 'CTe')");
        // Written before carrega_dados_sessao() runs, so that a session load reading the company
        // row finds the address.
        executa("UPDATE CAD_EMPRESA SET EMAIL_MDFE = 'mdfe@exemplo.com.br' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        QDir().mkpath(obtem_diretorio_temp());
        // A PDF left by an earlier run would make the closing check fail.
        QFile::remove(obtem_diretorio_temp() + QStringLiteral("MDFE_7.pdf"));
        mensagens();
    }
};

TEST_F(EmailMdfeArquivoTest, AMissingManifestFileIsNamedAndNothingIsSent) {
    auto j = criaTela(QStringLiteral("frmmov_manifesto_documento_fiscal_gerenciar"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    mensagens();
    // One answer is enough: the second message is a notice, not a question.
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar_email"));
    const QString arquivo = fiscal::pasta_documentos_mdfe() +
                            QStringLiteral("/35240311222333000181580010000000071200000070-mdfe.xml");
    // The whole list is compared, so an extra message, such as one reporting a sent mail, would
    // fail here too.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Enviar um E-Mail do MDF-e ao "
                                          "Cliente ?"),
                           QStringLiteral("Atenção: O Arquivo a ser Anexado ao E-mail não foi "
                                          "Localizado. O E-mail não foi Enviado. Verifique...") +
                               QStringLiteral("\r\rArquivo..:  ") + arquivo}));
    EXPECT_FALSE(QFileInfo::exists(obtem_diretorio_temp() + QStringLiteral("MDFE_7.pdf")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")),
              QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx::test
