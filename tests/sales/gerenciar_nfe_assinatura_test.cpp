// The management window on an NF-e whose stored XML was changed after signing: the preview
// names the failed signature and goes on only when the user says so.

#include "gerenciar_nfe_teste.h"

#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QFileInfo>

namespace zx::test {
namespace {

class AssinaturaGerenciarTest : public GerenciarNFeTest {
protected:
    // The row's preview, answering the question (when asked) with `resposta`; the file opened.
    QString visualiza(bool resposta) {
        QString aberto;
        abridor_arquivo_desktop = [&](const QString& arquivo) {
            aberto = arquivo;
            return true;
        };
        messages().answers.push_back(resposta);
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F9);
        d.clica(QStringLiteral("btnvisualizar"));
        abridor_arquivo_desktop = nullptr;
        messages().answers.clear();
        return aberto;
    }
};

TEST_F(AssinaturaGerenciarTest, AChangedXmlIsNamedAndThePreviewGoesOnOnlyWhenTheUserSaysSo) {
    const QString chave = nota(31, QStringLiteral("NFE Autorizada"));
    // Intact: no question, the DANFE opens.
    EXPECT_TRUE(QFileInfo(visualiza(false)).isFile());
    EXPECT_EQ(mensagens(), QStringList());

    const QString arquivo = caminho_xml_nota(diretorio_servidor, 1, chave + QStringLiteral("-nfe.xml"), true);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    const int p = xml.indexOf("<xNome>");
    ASSERT_GE(p, 0);
    xml.insert(p + 7, "X");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
    f.close();

    const QString pergunta = QStringLiteral("A Assinatura do XML da Nota Fiscal ") + chave +
                             QStringLiteral(" não Confere: documento alterado.\r\rDesejas Continuar Mesmo Assim ?");
    // "Não": nothing is opened.
    EXPECT_EQ(visualiza(false), QString());
    QStringList m = mensagens();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.first().endsWith(pergunta)) << m.join(QStringLiteral(" || ")).toStdString();
    // "Sim": the DANFE of the document as it stands.
    EXPECT_TRUE(QFileInfo(visualiza(true)).isFile());
    m = mensagens();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.first().endsWith(pergunta));
}

}  // namespace
}  // namespace zx::test
