// The management window on an NF-e whose stored XML was changed after signing: the preview
// names the failed signature and refuses the file, whatever the user would answer.

#include "gerenciar_nfe_teste.h"

#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QFileInfo>

namespace zx::test {
namespace {

// Stores different versions of one invoice's XML on disk and checks whether the preview button
// hands a file to the desktop opener. The helper replaces the global opener hook with one that
// only records the path, so an empty result means that nothing was opened. The test reads the
// stored file once, builds each variant from those bytes and writes it over the same path before
// opening a new window. Valid documents must open without a message, and altered ones must give
// one message and no file.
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
        // The hook captures the local `aberto` by reference, so it must be gone before this
        // function returns.
        abridor_arquivo_desktop = nullptr;
        // An intact file asks nothing and leaves its answer in the queue, where a later question
        // would take it.
        messages().answers.clear();
        return aberto;
    }
};

TEST_F(AssinaturaGerenciarTest, AChangedXmlIsNamedAndRefused) {
    const QString chave = nota(31, QStringLiteral("NFE Autorizada"));
    // Intact: no question, the DANFE opens.
    EXPECT_TRUE(QFileInfo(visualiza(false)).isFile());
    EXPECT_EQ(mensagens(), QStringList());

    const QString arquivo = caminho_xml_nota(diretorio_servidor, 1, chave + QStringLiteral("-nfe.xml"), true);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    const auto grava = [&](const QByteArray& xml) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        f.close();
    };
    // Works on a copy of `original`, so changes never add up from case to case. Only the first
    // occurrence of `de` is replaced.
    const auto troca = [&](const char* de, const char* para) {
        QByteArray xml = original;
        const int p = xml.indexOf(de);
        EXPECT_GE(p, 0) << de;
        return p < 0 ? xml : xml.replace(p, static_cast<int>(qstrlen(de)), para);
    };
    // The stored document with the authority's protocol about `ch` and `digest` beside it.
    const QByteArray nfe = original.mid(original.indexOf("<NFe"));
    // 13 is the length of "<DigestValue>": it skips the opening tag and, subtracted from the
    // distance between the two tags, leaves just the digest text.
    const QByteArray digest = original.mid(original.indexOf("<DigestValue>") + 13,
                                           original.indexOf("</DigestValue>") - original.indexOf("<DigestValue>") - 13);
    const auto processada = [&](const QString& ch, const QByteArray& dig) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
               nfe +
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
               ch.toLatin1() +
               "</chNFe><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto><nProt>135240000012345</nProt><digVal>" + dig +
               "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    };
    // A protocol that agrees with the signed key and digest must pass, which shows that the
    // refusals below come from the mismatch and not from the wrapper.
    grava(processada(chave, digest));
    EXPECT_TRUE(QFileInfo(visualiza(false)).isFile());
    EXPECT_EQ(mensagens(), QStringList());
    // Only the last digit of the key changes, and it wraps: a key ending in 7 ends in 8, one
    // ending in 9 ends in 0.
    const QString outraChave = chave.left(43) + QString::number((chave.right(1).toInt() + 1) % 10);
    struct Caso {
        const char* nome;
        QByteArray xml;
        QString motivo;
    };
    const Caso casos[] = {
        {"a name changed after signing", troca("<xNome>", "<xNome>X"), QStringLiteral("documento alterado")},
        {"the protocol naming another key", processada(outraChave, digest),
         QStringLiteral("o protocolo de autorização é da chave ") + outraChave + QStringLiteral(", não da chave assinada ") +
             chave},
        {"the protocol's digest of another document", processada(chave, "AAAA" + digest),
         QStringLiteral("o DigestValue do protocolo de autorização não é o do documento assinado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(c.xml);
        // Even a "Sim" waiting opens nothing: no question is asked.
        EXPECT_EQ(visualiza(true), QString());
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" || ")).toStdString();
        EXPECT_TRUE(m.first().endsWith(QStringLiteral("A Assinatura do XML da Nota Fiscal ") + chave +
                                       QStringLiteral(" não Confere: ") + c.motivo +
                                       QStringLiteral(".\r\rO arquivo não será usado.")))
            << m.first().toStdString();
    }
    // With the first bytes back, the same invoice opens again, so a refusal leaves nothing behind
    // that blocks it.
    grava(original);
    EXPECT_TRUE(QFileInfo(visualiza(false)).isFile());
}

}  // namespace
}  // namespace zx::test
