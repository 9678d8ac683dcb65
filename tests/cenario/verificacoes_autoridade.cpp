// The documents the authority authorised, judged by outside readers: xmllint against the
// authority's schemas, xmlsec1 on the signature with the test CA as the only trust.
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "support/schemas.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace zx::test::cenario {
namespace {

// xmllint's complaint about `xml` against `xsd` of `pacote`; empty when valid.
std::string invalidoPeloSchema(const QString& xml, const std::string& pacote, const char* xsd) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/documento.xml";
    std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
    std::string saida;
    const int r = crypto::teste::Executa("xmllint", {"--noout", "--schema", pastaSchemas(pacote) + xsd, arquivo}, saida);
    return r == 0 ? std::string() : saida;
}

QString primeiro(const QString& texto, const QString& elemento) {
    return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento)).match(texto).captured(1);
}

}  // namespace

void confereNFe(bool pendentes, int em_voo) {
    db::Statement st(dm->Firebird,
                     "SELECT SERIE, NUMERO, STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE, PROTOCOLO_ENVIO_NFE, "
                     "ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 ORDER BY SERIE, NUMERO");
    st.execute();
    std::set<QString> chaves;
    int autorizadas = 0;
    while (st.next()) {
        const QString numero = st.field(1).asString();
        const QString status = st.field(2).asString();
        const QString chave = st.field(3).asString().left(44);
        const QString protocolo = st.field(4).asString();
        const QString xml = st.field(5).asString();
        SCOPED_TRACE("NF-e " + st.field(0).asString().toStdString() + "/" + numero.toStdString() + " " +
                     status.toStdString());
        const bool autorizada = status == QLatin1String("NFE Autorizada");
        if (status == QLatin1String("NFE Pendente") && xml.isEmpty()) {
            // A workstation killed between the save and the XML's generation.
            EXPECT_GE(--em_voo, 0) << "an invoice saved without its XML";
            continue;
        }
        if (!autorizada) {
            // Saved and generated, waiting for the authority to answer again.
            EXPECT_TRUE(pendentes && status == QLatin1String("NFE Gerada")) << "neither authorised nor waiting";
            EXPECT_EQ(protocolo, QString()) << "a protocol on an invoice not authorised";
        } else {
            ++autorizadas;
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{15}$")).match(protocolo).hasMatch())
                << "protocol " << protocolo.toStdString();
            EXPECT_EQ(primeiro(xml, QStringLiteral("nProt")), protocolo) << "the stored XML's protocol";
            EXPECT_EQ(primeiro(xml, QStringLiteral("chNFe")), chave) << "the protocol's key";
            EXPECT_EQ(primeiro(xml, QStringLiteral("cStat")), QStringLiteral("100"));
        }
        EXPECT_TRUE(chaves.insert(chave).second) << "key " << chave.toStdString() << " twice";
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"'))) << "its key in its XML";
        EXPECT_EQ(primeiro(xml, QStringLiteral("nNF")), numero) << "its number in its XML";
        EXPECT_EQ(invalidoPeloSchema(xml, "nfe-PL_009_V4", autorizada ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd"), "");
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml.toStdString(), "infNFe", saida)) << saida;
    }
    EXPECT_TRUE(pendentes || autorizadas > 0) << "no NF-e authorised: the checks would prove nothing";
}

}  // namespace zx::test::cenario
