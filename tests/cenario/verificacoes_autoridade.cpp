// The documents the authority authorised, judged by outside readers: xmllint against the
// authority's schemas, xmlsec1 on the signature with the test CA as the only trust.
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "support/consultas.h"
#include "support/schemas.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace zx::test::cenario {
namespace {

// One kind of document the authority authorises, as its table keeps it.
struct Documento {
    const char* nome;
    const char* tabela;
    const char* identificacao;  // the column of its file name, the key first
    const char* protocolo;
    const char* xml;
    const char* autorizado;      // the status once authorised
    const char* gerado;          // generated, waiting for the authority
    const char* pendente;        // saved, its XML not yet generated
    const char* pacote;          // the authority's schema package
    const char* xsd_autorizado;  // the document with its protocol
    const char* xsd_gerado;      // the signed document alone
    const char* assinado;        // the signed element
    const char* prefixo_id;      // its Id: this and the key
    const char* numero_xml;      // the element of its number
    const char* chave_xml;       // the protocol's element of its key
    const char* processado;      // the root of the document with its protocol
};

const Documento kNFe{"NF-e",
                     "MOV_NOTA_FISCAL_VENDA",
                     "IDENTIFICACAO_ARQUIVO_XML_NFE",
                     "PROTOCOLO_ENVIO_NFE",
                     "ARQUIVO_XML_NFE",
                     "NFE Autorizada",
                     "NFE Gerada",
                     "NFE Pendente",
                     "nfe-PL_009_V4",
                     "procNFe_v4.00.xsd",
                     "nfe_v4.00.xsd",
                     "infNFe",
                     "NFe",
                     "nNF",
                     "chNFe",
                     "<nfeProc"};
const Documento kCTe{"CT-e",
                     "MOV_CONHECIMENTO_TRANSPORTE",
                     "IDENTIFICACAO_ARQUIVO_XML_CTE",
                     "PROTOCOLO_ENVIO_CTE",
                     "ARQUIVO_XML_CTE",
                     "CTE Autorizada",
                     "CTE Gerada",
                     "CTE Pendente",
                     "cte-3.00a",
                     "procCTe_v3.00.xsd",
                     "cte_v3.00.xsd",
                     "infCte",
                     "CTe",
                     "nCT",
                     "chCTe",
                     "<cteProc"};

// xmllint's complaint about `xml` against `xsd` of `pacote`; empty when valid.
std::string invalidoPeloSchema(const QString& xml, const std::string& pacote, const char* xsd) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/documento.xml";
    std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
    std::string saida;
    const int r = crypto::teste::Executa(
        "xmllint", {"--noout", "--schema", pastaSchemas(pacote) + xsd, arquivo}, saida);
    return r == 0 ? std::string() : saida;
}

QString primeiro(const QString& texto, const QString& elemento) {
    return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento))
        .match(texto)
        .captured(1);
}

bool protocoloValido(const QString& p) {
    return QRegularExpression(QStringLiteral("^\\d{15}$")).match(p).hasMatch();
}

// Its signed XML valid and verified, its key in its Id and its number in its XML.
void confereXml(const Documento& d, const QString& xml, const QString& chave, const QString& numero,
                bool autorizado) {
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"") + QLatin1String(d.prefixo_id) + chave +
                             QLatin1Char('"')))
        << "its key in its XML";
    EXPECT_EQ(primeiro(xml, QLatin1String(d.numero_xml)), numero) << "its number in its XML";
    EXPECT_EQ(invalidoPeloSchema(xml, d.pacote, autorizado ? d.xsd_autorizado : d.xsd_gerado), "");
    std::string saida;
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml.toStdString(), d.assinado, saida)) << saida;
}

// Each series numbered 1 to its highest without a gap nor a repeat; the numbers those told,
// and at most `em_voo` more.
void confereNumeracao(const char* tabela, const QStringList& informados, int em_voo) {
    for (const QString& l : linhas_consulta(
             dm->Firebird, QStringLiteral("SELECT SERIE, COUNT(*), COUNT(DISTINCT NUMERO), "
                                          "MIN(NUMERO), MAX(NUMERO) FROM %1 WHERE EMPRESA "
                                          "= 1 GROUP BY SERIE")
                               .arg(QLatin1String(tabela)))) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("series " + v.value(0).toStdString());
        EXPECT_EQ(v.value(1), v.value(2)) << "a number stored twice";
        EXPECT_EQ(v.value(3), QStringLiteral("1")) << "the first number";
        EXPECT_EQ(v.value(4), v.value(1)) << "a gap in the numbering";
    }
    std::multiset<int> guardados, ditos;
    for (const QString& n :
         linhas_consulta(dm->Firebird, QStringLiteral("SELECT NUMERO FROM %1 WHERE EMPRESA = 1")
                                           .arg(QLatin1String(tabela)))) {
        guardados.insert(n.toInt());
    }
    for (const QString& n : informados) {
        ditos.insert(n.toInt());
    }
    EXPECT_TRUE(std::includes(guardados.begin(), guardados.end(), ditos.begin(), ditos.end()))
        << "something told to a workstation is not stored";
    EXPECT_LE(guardados.size(), ditos.size() + static_cast<std::size_t>(em_voo))
        << "more stored than told";
}

// Every row authorised under its own key with its protocol in the row and in its XML; with
// `pendentes` also generated and waiting; at most `em_voo` saved without their XML. How many
// were authorised.
// `sem_envio`: numbers saved and left waiting by design (the workshop's invoices are billed
// without their XML).
int confereAutorizados(const Documento& d, bool pendentes, int em_voo, const QStringList& sem_envio = {}) {
    db::Statement st(dm->Firebird, std::string("SELECT SERIE, NUMERO, STATUS, ") + d.identificacao +
                                       ", " + d.protocolo + ", " + d.xml + " FROM " + d.tabela +
                                       " WHERE EMPRESA = 1 ORDER BY SERIE, NUMERO");
    st.execute();
    std::set<QString> chaves;
    int autorizados = 0;
    while (st.next()) {
        const QString numero = st.field(1).asString();
        const QString status = st.field(2).asString();
        const QString chave = st.field(3).asString().left(44);
        const QString protocolo = st.field(4).asString();
        const QString xml = st.field(5).asString();
        SCOPED_TRACE(std::string(d.nome) + " " + st.field(0).asString().toStdString() + "/" +
                     numero.toStdString() + " " + status.toStdString());
        if (status == QLatin1String(d.pendente) && xml.isEmpty() && sem_envio.contains(numero)) {
            continue;
        }
        if (status == QLatin1String(d.pendente) && xml.isEmpty()) {
            // A workstation killed between the save and the XML's generation.
            EXPECT_GE(--em_voo, 0) << "saved without its XML";
            continue;
        }
        const bool autorizado = status == QLatin1String(d.autorizado);
        // One brought up to date by a situation query keeps the signed document it was sent as.
        const bool processado = xml.contains(QLatin1String(d.processado));
        if (autorizado) {
            ++autorizados;
            EXPECT_TRUE(protocoloValido(protocolo)) << "protocol " << protocolo.toStdString();
            if (processado) {
                EXPECT_EQ(primeiro(xml, QStringLiteral("nProt")), protocolo)
                    << "the stored XML's protocol";
                EXPECT_EQ(primeiro(xml, QLatin1String(d.chave_xml)), chave) << "the protocol's key";
                EXPECT_EQ(primeiro(xml, QStringLiteral("cStat")), QStringLiteral("100"));
            }
        } else {
            EXPECT_TRUE(pendentes && status == QLatin1String(d.gerado))
                << "neither authorised nor waiting";
            EXPECT_EQ(protocolo, QString()) << "a protocol on a document not authorised";
        }
        EXPECT_TRUE(chaves.insert(chave).second) << "key " << chave.toStdString() << " twice";
        confereXml(d, xml, chave, numero, autorizado && processado);
    }
    return autorizados;
}

}  // namespace

void confereNFe(bool pendentes, int em_voo, const QStringList& sem_envio) {
    const int autorizadas = confereAutorizados(kNFe, pendentes, em_voo, sem_envio);
    EXPECT_TRUE(pendentes || autorizadas > 0)
        << "no NF-e authorised: the checks would prove nothing";
}

void confereCTe(const QStringList& informados, bool pendentes, int em_voo) {
    confereNumeracao(kCTe.tabela, informados, em_voo);
    confereAutorizados(kCTe, pendentes, em_voo);
}

void confereMDFe(const QStringList& informados, bool pendentes, int em_voo) {
    confereNumeracao("MOV_MANIFESTO_DOC_ELETRONICO", informados, em_voo);
    db::Statement st(dm->Firebird,
                     "SELECT SERIE, NUMERO, STATUS, IDENTIFICACAO_ARQUIVO_XML, PROTOCOLO_ENVIO, "
                     "PROTOCOLO_ENCERRAMENTO, ARQUIVO_XML FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE "
                     "EMPRESA = 1 ORDER BY SERIE, NUMERO");
    st.execute();
    std::set<QString> chaves;
    while (st.next()) {
        const QString numero = st.field(1).asString();
        const QString status = st.field(2).asString();
        const QString chave = st.field(3).asString().left(44);
        const QString xml = st.field(6).asString();
        SCOPED_TRACE("MDF-e " + st.field(0).asString().toStdString() + "/" + numero.toStdString() +
                     " " + status.toStdString());
        if (status == QLatin1String("MDFE Pendente") && xml.isEmpty()) {
            EXPECT_GE(--em_voo, 0) << "saved without its XML";
            continue;
        }
        // Every manifest of the day is closed once its journey ends.
        if (status == QLatin1String("MDFE Encerrado")) {
            EXPECT_TRUE(protocoloValido(st.field(4).asString()))
                << "authorisation " << st.field(4).asString().toStdString();
            EXPECT_TRUE(protocoloValido(st.field(5).asString()))
                << "closing " << st.field(5).asString().toStdString();
        } else {
            EXPECT_TRUE(pendentes && (status == QLatin1String("MDFE Gerado") ||
                                      status == QLatin1String("MDFE Autorizado")))
                << "neither closed nor waiting";
        }
        EXPECT_TRUE(chaves.insert(chave).second) << "key " << chave.toStdString() << " twice";
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"MDFe") + chave + QLatin1Char('"')))
            << "its key in its XML";
        EXPECT_EQ(primeiro(xml, QStringLiteral("nMDF")), numero) << "its number in its XML";
        const bool processado = xml.contains(QStringLiteral("<mdfeProc"));
        EXPECT_EQ(invalidoPeloSchema(xml, "mdfe-3.00",
                                     processado ? "procMDFe_v3.00.xsd" : "mdfe_v3.00.xsd"),
                  "");
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml.toStdString(), "infMDFe", saida)) << saida;
    }
}

}  // namespace zx::test::cenario
