// The supplier NF-e import of the purchase invoice window, over authorised files the tests sign.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/uglobal.h"
#include "fiscal/nfe/nfe.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "forms/estado_consulta.h"
#include "fiscal/xml/documentos_forjados.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/pessoa/pessoa.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/relacionamento_xml.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace zx::test {
namespace {

using fiscal::TNFe;

const QString kSucesso = QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!");

class ImportacaoNFeCompraTest : public NotaCompraTest {
protected:
    static constexpr int kEmitente = 40;

    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(servidor_.isValid() && entrada_.isValid());
        servidorAnterior_ = diretorio_servidor;
        diretorio_servidor = servidor_.path();
        prepara_importacao_nfe_fornecedor([this](const std::string& sql) { executa(sql); });
        emitente("2");
        empresa(kEmpresaImportacaoNFe + std::string(", APAGA_XML_IMPORT_NOTA_COMPRA = '2'"));
        mensagens();
    }
    void TearDown() override {
        diretorio_servidor = servidorAnterior_;
        NotaCompraTest::TearDown();
    }

    void emitente(const char* tipo_fornecedor) {
        emitente_nfe_fornecedor([this](const std::string& sql) { executa(sql); }, tipo_fornecedor);
    }

    // The three lines of the main case: shares, a line of no quantity, an apostrophe, the
    // Simples Nacional codes, a devolution.
    static void tresLinhas(TNFe& n) {
        n.emit.CRT = fiscal::rtSimplesNacional;
        n.ide.finNFe = fiscal::feDevolucao;
        for (auto& d : n.det) {
            d.imposto.ICMS = fiscal::TICMS();
            d.imposto.ICMS.CSOSN = fiscal::sn102;
        }
        fiscal::TProd& p1 = n.det[0].prod;
        p1.vDesc = 4;
        p1.vFrete = 6;
        p1.vOutro = 3;
        p1.vSeg = 5;
        p1.xPed = "PED-77";
        p1.nItemPed = "2";
        n.det[0].imposto.IPI.CST = fiscal::cstIpi50;
        n.det[0].imposto.IPI.vBC = 100;
        n.det[0].imposto.IPI.pIPI = 10;
        n.det[0].imposto.IPI.vIPI = 10;
        fiscal::TProd& p2 = n.det[1].prod;
        p2.qCom = 0;
        p2.vUnCom = 0;
        p2.vProd = 40;
        p2.vDesc = 2;
        n.det[2].prod.xProd = "CAMISA D'AGUA 'LISTRADA'";
        n.det[2].prod.cProd = "P1";
        fiscal::TICMSTot& t = n.total.ICMSTot;
        t = fiscal::TICMSTot();
        for (const auto& d : n.det) {
            t.vProd += d.prod.vProd;
            t.vPIS += d.imposto.PIS.vPIS;
            t.vCOFINS += d.imposto.COFINS.vCOFINS;
        }
        t.vDesc = 6;
        t.vFrete = 6;
        t.vOutro = 3;
        t.vSeg = 5;
        t.vIPI = 10;
        t.vNF = t.vProd - t.vDesc + t.vFrete + t.vOutro + t.vSeg + t.vIPI;
        n.pag[0].vPag = t.vNF;
    }

    QString arquivo(const std::string& xml, const QString& nome = QStringLiteral("nota.xml")) {
        return grava_nfe_fornecedor(entrada_.path(), xml, nome);
    }
    static QString campo(Tfrmmov_nota_fiscal_compra& j, const char* c) {
        return j.nota().cdsnota_fiscal_compra.fieldByName(c).asString();
    }
    // Each line's columns, by SEQ.
    static std::map<int, std::map<QString, QString>> linhasItens(Tfrmmov_nota_fiscal_compra& j,
                                                                   std::initializer_list<const char*> colunas) {
        std::map<int, std::map<QString, QString>> r;
        db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
        for (it.first(); !it.eof(); it.next()) {
            auto& l = r[it.fieldByName("SEQ").asInteger()];
            for (const char* c : colunas) {
                l[QString::fromLatin1(c)] = it.fieldByName(c).asString();
            }
        }
        return r;
    }

    QTemporaryDir servidor_;
    QTemporaryDir entrada_;
    QString servidorAnterior_;
};

TEST_F(ImportacaoNFeCompraTest, AThreeLineDocumentFillsHeaderLinesAndKeepsTheFileInThePurchaseFolder) {
    // (A series written "001" once tested its reading as a number; a text changed after signing
    // is no document any more.)
    const std::string xml = nfe_fornecedor_autorizada(3, tresLinhas);
    const QString fonte = arquivo(xml);
    const QString chave = chave_ultima_nfe_fornecedor();
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, fonte));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});

    // Header: the document's values and the entered ones.
    const std::pair<const char*, const char*> cabecalho[] = {
        {"NUMERO_NOTA_FISCAL", "123"},
        {"SERIE_NOTA_FISCAL", "1"},
        {"MODELO_DOCUMENTO_FISCAL", "55"},
        {"DESCRICAO_MODELO_DOCUMENTO", "NF-E"},
        {"FINALIDADE_EMISSAO_NFE", "Devolução"},
        {"FORNECEDOR", "40"},
        {"NOME_FORNECEDOR", "CONFECCOES EXEMPLO"},
        {"CNPJ_CPF_FORNECEDOR", "11.222.333/0001-81"},
        {"DESTINATARIO", "20"},
        {"NATUREZA_OPERACAO", "1.102.01"},
        {"TOTAL_PRODUTO_XML", "240"},
        {"TOTAL_PRODUTO", "240"},
        {"VALOR_DESPESA_XML", "8"},
        {"VALOR_DESPESA", "8"},
        {"VALOR_DESCONTO_NOTA_FISCAL", "6"},
        {"VALOR_FRETE", "6"},
        {"VALOR_IPI", "10"},
        {"TOTAL_NOTA", "258"},
        {"BASE_PIS", "240"},
        {"VALOR_PIS", "4.95"},
        {"RATEAR_VALOR_DESCONTO", "1"},
        {"RATEAR_VALOR_FRETE", "1"},
        {"RATEAR_VALOR_DESPESA", "1"},
        {"RATEAR_VALOR_IPI", "1"},
        {"RATEAR_VALOR_SUBSTITUICAO", "1"},
        {"MODALIDADE_FRETE", "9"},
        {"INDICADOR_FORMA_PAGAMENTO", "2"},
    };
    for (const auto& [c, esperado] : cabecalho) {
        EXPECT_EQ(campo(*j, c), QString::fromUtf8(esperado)) << c;
    }
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("EMISSAO").asDate(), QDate(2024, 3, 15));
    EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), formata_chave_acesso(chave));
    EXPECT_TRUE(campo(*j, "ARQUIVO_XML").contains(QStringLiteral("<nProt>135240000012345</nProt>")));

    const auto l = linhasItens(*j, {"PRODUTO", "QUANTIDADE", "VALOR", "TOTAL", "VALOR_DESCONTO_NOTA_RATEADO",
                                    "VALOR_FRETE_RATEADO", "VALOR_DESPESA_RATEADO", "VALOR_IPI_RATEADO",
                                    "DESCRICAO_PRODUTO_XML", "CODIGO_BARRAS_PRODUTO_XML", "TRIBUTO_ICMS",
                                    "DESCRICAO_TRIBUTO_ICMS", "BASE_PIS", "VALOR_PIS", "BASE_COFINS", "VALOR_COFINS",
                                    "NATUREZA_OPERACAO_XML", "VALOR_DESPESA_XML", "NUMERO_PEDIDO_COMPRA",
                                    "NUMERO_ITEM_PEDIDO_COMPRA", "VALOR_IPI"});
    ASSERT_EQ(l.size(), 3u);
    struct Caso {
        int seq;
        const char* coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        {1, "PRODUTO", "31"},
        {1, "QUANTIDADE", "2"},
        {1, "VALOR", "50"},
        {1, "TOTAL", "100"},
        {1, "VALOR_DESCONTO_NOTA_RATEADO", "2"},
        {1, "VALOR_FRETE_RATEADO", "3"},
        {1, "VALOR_DESPESA_RATEADO", "4"},  // vOutro and vSeg, as the header
        {1, "VALOR_IPI_RATEADO", "5"},
        {1, "VALOR_DESPESA_XML", "8"},
        {1, "VALOR_IPI", "10"},
        {1, "NUMERO_PEDIDO_COMPRA", "77"},
        {1, "NUMERO_ITEM_PEDIDO_COMPRA", "2"},
        {1, "TRIBUTO_ICMS", "090"},
        {1, "DESCRICAO_TRIBUTO_ICMS", "OUTRAS"},
        {1, "NATUREZA_OPERACAO_XML", "5.102.01"},
        {1, "CODIGO_BARRAS_PRODUTO_XML", ""},
        {1, "BASE_PIS", "100"},
        {1, "VALOR_PIS", "1.65"},
        {1, "BASE_COFINS", "0"},
        {1, "VALOR_COFINS", "0"},
        {2, "PRODUTO", "32"},
        {2, "QUANTIDADE", "0"},
        {2, "VALOR_DESCONTO_NOTA_RATEADO", "0"},  // no quantity, no share
        {2, "BASE_PIS", "40"},
        {2, "VALOR_PIS", "0.66"},
        {3, "PRODUTO", "31"},
        {3, "DESCRICAO_PRODUTO_XML", "CAMISA DAGUA LISTRADA"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(l.at(c.seq).at(QString::fromLatin1(c.coluna)), QString::fromUtf8(c.esperado))
            << "line " << c.seq << " " << c.coluna;
    }

    // The stored copy; the supplier's file goes once the invoice is stored.
    const QString copia = QDir(servidor_.path())
                              .filePath(QStringLiteral("Arquivo_XML_Compra/Empresa_001/202403/40/") +
                                        formata_chave_acesso(chave) + QStringLiteral(".xml"));
    EXPECT_TRUE(QFileInfo::exists(copia)) << copia.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fonte));
    Driver(j.get()).tecla(Qt::Key_F10);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(fonte));
}

// A document whose signature does not hold is refused with the file's name and the reason,
// whatever else it carries, and leaves an empty invoice: a line's value changed after signing,
// the signature value changed, the signature taken away, a signature by another holder's key.
TEST_F(ImportacaoNFeCompraTest, ADocumentWhoseSignatureDoesNotHoldIsRefusedNamingTheFileAndWhy) {
    const std::string boa = nfe_fornecedor_autorizada(2);
    const auto troca = [](std::string xml, const std::string& de, const std::string& para) {
        const size_t i = xml.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        if (i != std::string::npos) {
            xml.replace(i, de.size(), para);
        }
        return xml;
    };
    const size_t valor = boa.find("<SignatureValue>") + 16;
    std::string assinaturaTrocada = boa;
    assinaturaTrocada[valor] = assinaturaTrocada[valor] == 'A' ? 'B' : 'A';
    std::string semAssinatura = boa;
    const size_t inicio = semAssinatura.find("<Signature");
    const size_t fim = semAssinatura.find("</Signature>");
    ASSERT_TRUE(inicio != std::string::npos && fim != std::string::npos);
    semAssinatura.erase(inicio, fim + 12 - inicio);
    // The issuer's document with the certificate of another holder's key in its signature.
    const std::string alheia = nfe_fornecedor_autorizada(
        2, [](TNFe& n) { n.emit.CNPJouCPF = "11444777000161"; }, true, "outra.pfx");
    const auto certificado = [](const std::string& xml) {
        const size_t i = xml.find("<X509Certificate>");
        return i == std::string::npos ? std::string() : xml.substr(i, xml.find("</X509Certificate>") - i);
    };
    ASSERT_FALSE(certificado(boa).empty());
    ASSERT_FALSE(certificado(alheia).empty());
    const std::string outraChave = troca(boa, certificado(boa), certificado(alheia));
    const struct {
        const char* nome;
        std::string xml;
    } casos[] = {
        {"a line's value changed", troca(boa, "<vProd>100.00</vProd>", "<vProd>9100.00</vProd>")},
        {"the signature value changed", assinaturaTrocada},
        {"no signature", semAssinatura},
        {"another holder's key", outraChave},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString fonte = arquivo(c.xml, QStringLiteral("forjada.xml"));
        auto j = abre();
        mensagens();
        EXPECT_FALSE(importa_xml_nfe(*j, fonte));
        const QStringList vistas = mensagens();
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(fonte) +
                                         QStringLiteral(" não pode ser Importado: a Assinatura Digital da NF-e não "
                                                        "Confere (")))
            << vistas[0].toStdString();
        EXPECT_TRUE(vistas[0].endsWith(QStringLiteral(").\r\n\nA Importação será Abortada."))) << vistas[0].toStdString();
        EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
        EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), QString());
        EXPECT_EQ(campo(*j, "TOTAL_PRODUTO"), QString());
    }
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(boa)));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
}

// What a forger who signs again makes: refused with the reason, nothing taken; the genuine
// document still imports, under its signed key.
TEST_F(ImportacaoNFeCompraTest, AReSignedForgeryOrAProtocolOfAnotherKeyIsRefused) {
    const std::string boa = nfe_fornecedor_autorizada(2);
    const QString chave = chave_ultima_nfe_fornecedor();
    for (const DocumentoForjado& c :
         documentos_forjados(boa, "NFe", "infNFe", "<vProd>100.00</vProd>", "<vProd>9100.00</vProd>")) {
        SCOPED_TRACE(c.nome);
        const QString fonte = arquivo(c.xml, QStringLiteral("forjada.xml"));
        auto j = abre();
        mensagens();
        EXPECT_FALSE(importa_xml_nfe(*j, fonte));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(fonte) +
                                           QStringLiteral(" não pode ser Importado: a Assinatura Digital da NF-e não "
                                                          "Confere (") +
                                           QString::fromStdString(c.motivo) +
                                           QStringLiteral(").\r\n\nA Importação será Abortada.")});
        EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
        EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), QString());
        EXPECT_EQ(campo(*j, "CHAVE_ACESSO"), QString());
    }
    // Without the trusted roots nothing vouches for the genuine document either.
    const QByteArray raizes = qgetenv("ZX_TRUSTED_ROOTS");
    QTemporaryDir vazia;
    qputenv("ZX_TRUSTED_ROOTS", vazia.path().toUtf8());
    {
        auto j = abre();
        mensagens();
        EXPECT_FALSE(importa_xml_nfe(*j, arquivo(boa)));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QStringLiteral("(nenhuma autoridade certificadora raiz instalada em ") + vazia.path() +
                                  QStringLiteral(")")))
            << m[0].toStdString();
    }
    qputenv("ZX_TRUSTED_ROOTS", raizes);
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(boa)));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(campo(*j, "CHAVE_ACESSO"), chave);
    EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), formata_chave_acesso(chave));
}

// A document carrying the tax reform's groups, which no model here holds: imported, and the
// groups named once, before the success.
TEST_F(ImportacaoNFeCompraTest, TheGroupsTheInvoiceCannotHoldAreNamedOnce) {
    std::string xml = nfe_fornecedor_autorizada(2);
    const std::string grupo = "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib></IBSCBS>";
    for (size_t p = xml.find("</imposto>"); p != std::string::npos; p = xml.find("</imposto>", p + grupo.size() + 10)) {
        xml.insert(p, grupo);
    }
    xml = troca_no_texto(xml, "</ICMSTot>", "</ICMSTot><IBSCBSTot><vBCIBSCBS>200.00</vBCIBSCBS></IBSCBSTot>");
    xml = protocolo_ajustado(reassina(xml, "NFe", "infNFe", "empresa.pfx"));
    const QString fonte = arquivo(xml);
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, fonte));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(fonte) +
                                            QStringLiteral(" traz grupos que o sistema não guarda e que não foram "
                                                           "importados: <IBSCBS> (IBS e CBS da reforma tributária), "
                                                           "<IBSCBSTot> (totais do IBS e da CBS)."),
                                        kSucesso}));
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 2);
}

// Elements of the layout no model here holds, whichever they are, are named the same way: each
// once, however many items carry it, a group by its own name.
TEST_F(ImportacaoNFeCompraTest, EveryElementTheReaderDoesNotTakeIsNamed) {
    std::string xml = nfe_fornecedor_autorizada(2);
    for (size_t p = xml.find("</cEAN>"); p != std::string::npos; p = xml.find("</cEAN>", p + 1)) {
        xml.insert(p + 7, "<cBarra>7891234567895</cBarra>");
    }
    xml = troca_no_texto(xml, "</det>",
                         "<obsItem><obsCont xCampo=\"lote\"><xTexto>L1</xTexto></obsCont></obsItem></det>");
    xml = protocolo_ajustado(reassina(xml, "NFe", "infNFe", "empresa.pfx"));
    const QString fonte = arquivo(xml);
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, fonte));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(fonte) +
                                            QStringLiteral(" traz grupos que o sistema não guarda e que não foram "
                                                           "importados: <cBarra>, <obsItem>."),
                                        kSucesso}));
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 2);
}

// Two documents in one envelope are named as such, not as a broken file; a number written
// inside CDATA (which leaves the signature as it was) is read as the number.
TEST_F(ImportacaoNFeCompraTest, AnEnvelopeOfTwoIsNamedAndACdataNumberIsRead) {
    const std::string a = nfe_fornecedor_autorizada(1);
    const std::string b = nfe_fornecedor_autorizada(1, [](TNFe& n) { n.ide.nNF = 124; });
    const auto semDeclaracao = [](const std::string& x) { return x.substr(x.find("?>") + 2); };
    const std::string dois =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>" + semDeclaracao(a) + semDeclaracao(b) + "</lote>";
    const QString fonte = arquivo(dois, QStringLiteral("dois.xml"));
    {
        auto j = abre();
        mensagens();
        EXPECT_FALSE(importa_xml_nfe(*j, fonte));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(fonte) +
                                           QStringLiteral(" contém 2 NF-e: importe um arquivo de cada NF-e.\r\n\n"
                                                          "A Importação será Abortada.")});
    }
    // Each of the envelope alone imports.
    {
        const std::string so = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>" + semDeclaracao(b) + "</lote>";
        auto j = abre();
        mensagens();
        EXPECT_TRUE(importa_xml_nfe(*j, arquivo(so, QStringLiteral("um.xml"))));
        EXPECT_EQ(mensagens(), QStringList{kSucesso});
        EXPECT_EQ(campo(*j, "NUMERO_NOTA_FISCAL"), QStringLiteral("124"));
    }
    const std::string cdata = troca_no_texto(a, "<vProd>100.00</vProd>", "<vProd><![CDATA[100.00]]></vProd>");
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(cdata, QStringLiteral("cdata.xml"))));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_EQ(campo(*j, "TOTAL_PRODUTO_XML"), QStringLiteral("100"));
}

// An MEI issuer (CRT 4) is of the Simples Nacional: its CSOSN 102 becomes the company's entry
// code as a CRT 1 issuer's does.
TEST_F(ImportacaoNFeCompraTest, AnMeiIssuersLinesTakeTheSimplesNacionalCodes) {
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) {
        n.emit.CRT = fiscal::rtSimplesNacionalMEI;
        n.det[0].imposto.ICMS = fiscal::TICMS();
        n.det[0].imposto.ICMS.CSOSN = fiscal::sn102;
    });
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml)));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    const auto l = linhasItens(*j, {"TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS"});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.begin()->second.at(QStringLiteral("TRIBUTO_ICMS")), QStringLiteral("090"));
    EXPECT_EQ(l.begin()->second.at(QStringLiteral("DESCRICAO_TRIBUTO_ICMS")), QStringLiteral("OUTRAS"));
}

const QString kRelacao = QStringLiteral("frmnota_fiscal_compra_relacionamento_xml");

QString semRelacao(int item) {
    return QStringLiteral("Confirmação: Não foi possível relacionar o produto referente ao item %1. Deseja continuar com a "
                          "importação do arquivo XML mesmo assim?")
        .arg(item);
}

// Each refusal, one row: what stands before the import, the answers, what is shown, what stays.
TEST_F(ImportacaoNFeCompraTest, RefusalsStopTheImportWithTheirMessage) {
    using Janela = Tfrmmov_nota_fiscal_compra;
    struct Caso {
        const char* nome;
        std::function<QString()> prepara;  // the file
        int numero;                                                // the window opened on
        std::function<void(Janela&)> antes;
        std::deque<bool> respostas;
        QStringList mensagens;
        std::function<void(Janela&)> confere;
    };
    const auto padrao = [this] { return arquivo(nfe_fornecedor_autorizada(3)); };
    const auto vazia = [](Janela& j) {
        EXPECT_EQ(j.nota().cdsit_nota_fiscal_compra.recordCount(), 0);
        EXPECT_EQ(campo(j, "FORNECEDOR"), QString());
        EXPECT_EQ(campo(j, "IDENTIFICACAO_ARQUIVO_XML"), QString());
    };
    const QString abortada = QStringLiteral("\r\n\nA Importação será Abortada.");
    const QString naoCadastrado = QStringLiteral("\r\n\nNão foi Cadastrado no Sistema. A Importação será Abortada.");
    const std::vector<Caso> casos = {
        {"stored invoice", padrao, 7, {}, {},
         {QStringLiteral("Atenção: O sistema identificou que a Nota Fiscal já se encontra lançada no sistema.\r\n\n"
                         "Impossível importar o arquivo XML do Remetente. A importação será abortada.")},
         [](Janela& j) { EXPECT_EQ(campo(j, "NUMERO_NOTA_FISCAL"), QStringLiteral("555")); }},
        {"invoice with lines", padrao, 0,
         [](Janela& j) {
             db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
             it.append();
             it.fieldByName("PRODUTO").setValue(db::Value(31));
             it.fieldByName("QUANTIDADE").setValue(db::Value(1.0));
             it.post();
         },
         {},
         {QStringLiteral("Atenção: O sistema identificou que a Nota Fiscal já possui produtos lançados.\r\n\n"
                         "Impossível importar o arquivo XML do Remetente. A importação será abortada.")},
         [](Janela& j) { EXPECT_EQ(j.nota().cdsit_nota_fiscal_compra.recordCount(), 1); }},
        {"unreadable file",
         [this] { return arquivo("isto nao e um xml"); }, 0, {}, {},
         {QStringLiteral("Atenção: Erro ao ler o arquivo xml: comando \"LoadFromFile\"")}, vazia},
        {"a file past the documents' limit, refused unread",
         [this] {
             const QString f = arquivo(nfe_fornecedor_autorizada(3), QStringLiteral("grande.xml"));
             EXPECT_TRUE(QFile::resize(f, 17 * 1024 * 1024));  // sparse: nothing written
             return f;
         },
         0, {}, {},
         {QStringLiteral("Atenção: Erro ao ler o arquivo xml ") + QDir::toNativeSeparators(entrada_.filePath(QStringLiteral("grande.xml"))) +
          QStringLiteral(": arquivo com 17 MB, acima do limite de 16 MB.") + abortada},
         vazia},
        {"no protocol",
         [this] { return arquivo(nfe_fornecedor_autorizada(3, {}, false)); }, 0, {}, {},
         {QStringLiteral("Atenção: Arquivo XML Inválido. O Sistema não Conseguiu Ler o Nº do Protocolo da Autorização da "
                         "NFe.") + abortada},
         vazia},
        {"issuer CNPJ with wrong check digits",
         [this] {
             std::string xml = nfe_fornecedor_autorizada(3);
             const std::string cnpj = "<CNPJ>11222333000181</CNPJ>";
             xml.replace(xml.find(cnpj), cnpj.size(), "<CNPJ>11222333000182</CNPJ>");
             return arquivo(xml);
         },
         0, {}, {}, {QStringLiteral("Atenção: O CNPJ do Remetente no arquivo XML é Inválido.") + abortada}, vazia},
        {"issuer only a customer",
         [this] {
             executa("UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = NULL, ENQUADRAMENTO_TRIBUTARIO = 'Lucro Real ou Presumido' "
                       "WHERE CADASTRO = 40");
             return arquivo(nfe_fornecedor_autorizada(3));
         },
         0, {}, {}, {QStringLiteral("Atenção: O Sistema Detectou que o Remetente ZENTORIX COMERCIO DE ROUPAS LTDA") + naoCadastrado},
         vazia},
        {"number and series already entered",
         [this] {
             executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, "
                       "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL) VALUES "
                       "(1, 8, 123, '1', 'Pendente', 'Compra', 40, '1.102.01', '55')");
             return arquivo(nfe_fornecedor_autorizada(3));
         },
         0, {}, {},
         {QStringLiteral("Atenção: A Referida Nota Fiscal já se encontra Lançada no Sistema. Verifique...\r"
                         "Nº Nota Fiscal      ==>  123\rSérie Nota Fiscal  ==>  1\rRemetente          ==>  CONFECCOES EXEMPLO")},
         [](Janela& j) {
             EXPECT_EQ(campo(j, "NUMERO"), QStringLiteral("8"));
             EXPECT_EQ(j.modo_inclusao(), 0);
         }},
        {"unrelated line, Não",
         [this] {
             executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'P2'");
             return arquivo(nfe_fornecedor_autorizada(3));
         },
         0, {}, {false}, {semRelacao(2)}, vazia},
        {"unrelated line, Sim",
         [this] {
             executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'P2'");
             executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                       "VALUES (1, 32, 2, 40, 'P3')");
             return arquivo(nfe_fornecedor_autorizada(3));
         },
         0, {}, {true}, {semRelacao(2), kSucesso},
         [](Janela& j) {
             const auto l = linhasItens(j, {"PRODUTO"});
             ASSERT_EQ(l.size(), 2u);
             EXPECT_EQ(l.at(1).at(QStringLiteral("PRODUTO")), QStringLiteral("31"));
             EXPECT_EQ(l.at(3).at(QStringLiteral("PRODUTO")), QStringLiteral("32"));  // SEQ 2 left out
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                "VALUES (1, 31, 1, 40, 'P1')");
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                "VALUES (1, 32, 1, 40, 'P2')");
        emitente("2");
        if (c.numero > 0) {
            guardaNota(c.numero, 555, "1");
        }
        const QString fonte = c.prepara();
        auto j = abre(c.numero);
        if (c.antes) {
            c.antes(*j);
        }
        mensagens();
        messages().answers = c.respostas;
        bool ok = true;
        comJanelas([&] { ok = importa_xml_nfe(*j, fonte); });
        EXPECT_EQ(ok, c.mensagens.endsWith(kSucesso));
        EXPECT_EQ(mensagens(), c.mensagens);
        c.confere(*j);
        // No import takes the supplier's file away: only the save of its invoice does.
        EXPECT_TRUE(QFileInfo::exists(fonte));
        j.reset();
    }
}

// The relation chosen once is asked no more: a second document of the supplier finds it.
TEST_F(ImportacaoNFeCompraTest, TheRelationChosenInItsWindowServesTheSupplierNextDocument) {
    executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'P2'");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 32, 1, '7890000000325')");
    const std::string xml = nfe_fornecedor_autorizada(3, [](TNFe& n) { n.det[1].prod.xProd = "MEIA 'SOQUETE'"; });
    {
        auto j = abre();
        mensagens();
        QString titulo;
        const QStringList abertas = comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml))); },
                                               {[&](Driver& d) {
                                                   titulo = d.janela()->windowTitle();
                                                   EXPECT_EQ(d.texto(QStringLiteral("edtxml_codigo")), QStringLiteral("P2"));
                                                   d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("7890000000325"));
                                                   d.tecla(Qt::Key_Tab);
                                                   EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_cadastro")), QStringLiteral("32"));
                                                   d.clica(QStringLiteral("btnconfirmar"));
                                                   QCoreApplication::processEvents();  // its accept is posted
                                               }});
        EXPECT_EQ(abertas, QStringList{kRelacao});
        EXPECT_EQ(titulo, QStringLiteral("Importando item: 2/3"));
        EXPECT_EQ(mensagens(), QStringList{kSucesso});
        EXPECT_EQ(linhasItens(*j, {"PRODUTO"}).at(2).at(QStringLiteral("PRODUTO")), QStringLiteral("32"));
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, FORNECEDOR, CODIGO_BARRA, DESCRICAO_FORNECEDOR FROM "
                                    "CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'P2'")),
              QStringList{QStringLiteral("32|40|P2|MEIA SOQUETE")});
    auto j = abre();
    mensagens();
    const QStringList abertas = comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml, QStringLiteral("outra.xml")))); });
    EXPECT_EQ(abertas, QStringList());
    EXPECT_EQ(linhasItens(*j, {"PRODUTO"}).at(2).at(QStringLiteral("PRODUTO")), QStringLiteral("32"));
}

// A relation chosen on one line serves a later line of the same document with that code, and a
// code two products share is not taken for either: the codes read at the start are not trusted
// past a relation nor to pick between products.
TEST_F(ImportacaoNFeCompraTest, LaterLinesSeeTheRelationChosenAndASharedCodePicksNoProduct) {
    executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'P2'");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 32, 1, '7890000000325')");
    const std::string xml = nfe_fornecedor_autorizada(3, [](TNFe& n) { n.det[2].prod.cProd = "P2"; });
    {
        auto j = abre();
        mensagens();
        const QStringList abertas = comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml))); },
                                               {[&](Driver& d) {
                                                   d.digita(QStringLiteral("edtcodigo_pesquisa"), QStringLiteral("7890000000325"));
                                                   d.tecla(Qt::Key_Tab);
                                                   d.clica(QStringLiteral("btnconfirmar"));
                                                   QCoreApplication::processEvents();  // its accept is posted
                                               }});
        EXPECT_EQ(abertas, QStringList{kRelacao});
        EXPECT_EQ(mensagens(), QStringList{kSucesso});
        const auto l = linhasItens(*j, {"PRODUTO"});
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l.at(2).at(QStringLiteral("PRODUTO")), QStringLiteral("32"));
        EXPECT_EQ(l.at(3).at(QStringLiteral("PRODUTO")), QStringLiteral("32"));
    }
    // P1 now names two products: outside the purchase mirror the user picks one.
    executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
            "VALUES (1, 32, 9, 40, 'P1')");
    auto j = abre();
    mensagens();
    messages().answers = {false};
    QString titulo;
    const QStringList abertas = comJanelas(
        [&] { EXPECT_FALSE(importa_xml_nfe(*j, arquivo(xml, QStringLiteral("outra.xml")))); },
        {[&](Driver& d) { titulo = d.janela()->windowTitle(); }});
    // No choice screen in this program: the search found no single product and the line goes to
    // the relation window, as it did before any code was read ahead.
    EXPECT_EQ(abertas, QStringList{kRelacao});
    EXPECT_EQ(titulo, QStringLiteral("Importando item: 1/3"));
}

// A carrier whose CNPJ is unsound is left out and told of at the end; the file stays.
TEST_F(ImportacaoNFeCompraTest, AnUnsoundCarrierEndsInTheProblemsList) {
    const QString fonte = arquivo(nfe_fornecedor_autorizada(3, [](TNFe& n) {
        n.transp.modFrete = fiscal::mdSemFrete;
        n.transp.transporta.CNPJouCPF = "11444777000162";
        n.transp.transporta.xNome = "TRANSPORTES";
    }));
    auto j = abre();
    mensagens();
    EXPECT_FALSE(importa_xml_nfe(*j, fonte));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O sistema encontrou problemas ao importar os dados do arquivo "
                                                      "XML:\r\r- O CNPJ da transportadora é inválido: 11.444.777/0001-62\n")});
    EXPECT_EQ(campo(*j, "TRANSPORTADORA"), QString());
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(fonte));
}

// A supplier's code is found among that supplier's rows, not by walking every code the company
// keeps: the search of one code and the import's read of the supplier's codes stay small beside
// thousands of another supplier's codes.
TEST_F(ImportacaoNFeCompraTest, TheSupplierCodeSearchesReadOnlyThatSuppliersRows) {
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
            "VALUES (1, 31, 100 + :I, 20, 'X' || :I); I = I + 1; END END");
    // ... and thousands of products of the company.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
            "UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES "
            "(1, 1000 + :I, '1', '1', 'PRODUTO ' || :I, 'UN', '2', 0, 0, 0); I = I + 1; END END");
    const char* const codigos = "CAD_IT_PRODUTO_GRADE_FORNECEDOR";
    long long antes = leituras_tabela(banco(), codigos);
    const long long produtos = leituras_tabela(banco(), "CAD_PRODUTO");
    EXPECT_TRUE(consultas::busca_produto_por_codigo_fornecedor(kEmitente, QStringLiteral(" P2 "), QString()));
    EXPECT_EQ(dm->cdsbusca_produto.fieldByName("CADASTRO").asInteger(), 32);
    EXPECT_LT(leituras_tabela(banco(), codigos) - antes, 100);
    EXPECT_LT(leituras_tabela(banco(), "CAD_PRODUTO") - produtos, 100);
    EXPECT_FALSE(consultas::busca_produto_por_codigo_fornecedor(kEmitente, QStringLiteral("X7"), QString()));

    auto j = abre();
    mensagens();
    antes = leituras_tabela(banco(), codigos);
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(nfe_fornecedor_autorizada(3))));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    EXPECT_LT(leituras_tabela(banco(), codigos) - antes, 300);
}

// "SEM GTIN" is the document's word for no barcode: a line saying it is never searched by it,
// neither as a barcode nor as a supplier code, so a product that holds those letters as its
// code is not taken for the line, which goes to the relation like any line no search finds.
TEST_F(ImportacaoNFeCompraTest, ALineWithoutGtinIsNeverSearchedByThoseWords) {
    struct Caso {
        const char* nome;
        const char* pesquisaCodigoBarra;  // XML_PESQUISA_CODIGO_BARRA
        const char* codigo;               // product 32 given the words as this code
    };
    const Caso casos[] = {
        {"barcode search", "2",
         "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 32, 7, 'SEM GTIN')"},
        {"barcode as the supplier's code", "1",
         "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
         "VALUES (1, 32, 7, 40, 'SEM GTIN')"},
    };
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) {
        n.det[0].prod.cProd = "P9";  // no supplier code of the company
        n.det[0].prod.cEAN = "SEM GTIN";
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE CODIGO_BARRA = 'SEM GTIN'");
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'SEM GTIN'");
        empresa(std::string("XML_PESQUISA_CODIGO_BARRA = '") + c.pesquisaCodigoBarra + "'");
        executa(c.codigo);
        auto j = abre();
        mensagens();
        messages().answers = {true};  // the line left out
        comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml))); });
        EXPECT_EQ(mensagens(), (QStringList{semRelacao(1), kSucesso}));
        EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
    }
}

// The user's road: model 55 picked in its lookup on a new invoice, "Sim" to the import, the
// file chosen in the dialog; the invoice fills itself.
TEST_F(ImportacaoNFeCompraTest, Model55PickedInItsLookupAsksForTheFileAndImportsIt) {
    const QString fonte = arquivo(nfe_fornecedor_autorizada(3));
    auto j = abre();
    Driver d(j.get());
    mensagens();
    messages().answers.push_back(true);
    messages().files.push_back(fonte);
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_modelo_documento_fiscal"), 0, QStringLiteral("55"));
        d.clica(QStringLiteral("sbmodelo_documento_fiscal"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Importar o Arquivo XML ?"),
                                        QStringLiteral("Arquivo: XML files|*.xml"), kSucesso}));
    EXPECT_EQ(campo(*j, "MODELO_DOCUMENTO_FISCAL"), QStringLiteral("55"));
    EXPECT_EQ(campo(*j, "NUMERO_NOTA_FISCAL"), QStringLiteral("123"));
    EXPECT_EQ(campo(*j, "FORNECEDOR"), QStringLiteral("40"));
    EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), formata_chave_acesso(chave_ultima_nfe_fornecedor()));
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(fonte));
}

// The person registration as the program registers it, for one test: the other tests here
// import with no registration.
class CadastroPessoaReal {
public:
    CadastroPessoaReal() {
        for (const TelaRegistrada& t : telasRegistradas()) {
            antes_ << t.nome;
        }
        pessoa::registra_telas();
    }
    ~CadastroPessoaReal() {
        for (const TelaRegistrada& t : telasRegistradas()) {
            if (!antes_.contains(t.nome)) {
                unregisterScreen(t.nome);
            }
        }
    }
    CadastroPessoaReal(const CadastroPessoaReal&) = delete;
    CadastroPessoaReal& operator=(const CadastroPessoaReal&) = delete;

private:
    QStringList antes_;
};

const char* const kPessoaEmitente =
    "SELECT CADASTRO, NOME, IE_RG, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, FONE_01, CIDADE, TIPO_FORNECEDOR, "
    "ENQUADRAMENTO_TRIBUTARIO FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'";

// An issuer the company does not know is registered by the person registration itself (in
// import mode, saving by itself) with the document's data, and the import goes on with it. A
// known issuer whose data differ is corrected the same way; once corrected, the next document
// opens no registration. The recipient, whose data match (no phone in the document is no
// difference), is not touched.
TEST_F(ImportacaoNFeCompraTest, AnUnknownIssuerIsRegisteredByThePersonRegistrationItself) {
    CadastroPessoaReal registro;
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = 40");
    const std::string xml = nfe_fornecedor_autorizada(3, [](TNFe& n) { n.emit.CRT = fiscal::rtSimplesNacional; });
    const QString dados = QStringLiteral(
        "ZENTORIX COMERCIO DE ROUPAS LTDA|111222330446|RUA DAS FLORES|100|CENTRO|01.001-000|(11) 3333-4444|3550308|2|"
        "Simples Nacional");
    // The supplier codes are person 40's: each line of the new supplier goes on unrelated.
    const QStringList semRelacoes{semRelacao(1), semRelacao(2), semRelacao(3), kSucesso};
    std::unique_ptr<Tfrmmov_nota_fiscal_compra> j;
    QString codigo;
    const auto importa = [&](const QString& nome) {
        j.reset();
        j = abre();
        mensagens();
        messages().answers = {true, true, true};
        comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml, nome))); });
        EXPECT_EQ(mensagens(), semRelacoes);
        const QStringList pessoa = linhas(QString::fromLatin1(kPessoaEmitente));
        ASSERT_EQ(pessoa.size(), 1);
        codigo = pessoa[0].section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(pessoa[0].section(QLatin1Char('|'), 1), dados);
        EXPECT_EQ(campo(*j, "FORNECEDOR"), codigo);
        // Nothing of the opening steers the next one.
        EXPECT_FALSE(cadastra_fornecedor || altera_fornecedor || gravacao_automatica_pessoa);
    };
    importa(QStringLiteral("nota.xml"));
    const QString novo = codigo;
    EXPECT_EQ(campo(*j, "NOME_FORNECEDOR"), QStringLiteral("ZENTORIX COMERCIO DE ROUPAS LTDA"));
    EXPECT_EQ(campo(*j, "CIDADE_FORNECEDOR"), QStringLiteral("SAO PAULO - SP"));
    EXPECT_EQ(campo(*j, "CODIGO_ESTADO_FORNECEDOR"), QStringLiteral("35"));
    EXPECT_EQ(campo(*j, "DESTINATARIO"), QStringLiteral("20"));

    executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA VELHA', IE_RG = '110042490114', CEP = '01.002-000' "
            "WHERE CNPJ_CPF = '11.222.333/0001-81'");
    importa(QStringLiteral("outra.xml"));
    EXPECT_EQ(codigo, novo);

    // Corrected, it matches the document as the registration stores it.
    executa("UPDATE CAD_PESSOA SET CLI_DATA_ULTIMA_ATUALIZACAO = '2001-01-01' WHERE CNPJ_CPF = '11.222.333/0001-81'");
    importa(QStringLiteral("terceira.xml"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLI_DATA_ULTIMA_ATUALIZACAO FROM CAD_PESSOA WHERE CADASTRO = ") + novo),
              QStringList{QStringLiteral("2001-01-01")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLI_DATA_ULTIMA_ATUALIZACAO FROM CAD_PESSOA WHERE CADASTRO = 20")).size(), 1);
}

// The document's carrier the company does not know yet is offered for registration: "Sim"
// registers it from the document through the person registration and the invoice names it;
// "Não" leaves the invoice without a carrier and registers nobody.
TEST_F(ImportacaoNFeCompraTest, AnUnknownCarrierIsRegisteredFromTheDocumentWhenTheUserAgrees) {
    // A company without SPED: the registration asks for no address number nor district, which
    // the document's carrier group does not carry.
    empresa("GERA_SPED_FISCAL = '1'");
    CadastroPessoaReal registro;
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    // The city as a new installation registers it; the document writes "SAO PAULO".
    db::Statement cidade(banco(), "UPDATE CAD_CIDADE SET NOME = :NOME WHERE CADASTRO = 3550308");
    cidade.param("NOME") = QStringLiteral("São Paulo");
    cidade.execute();
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) {
        n.transp.modFrete = fiscal::mdEmitente;
        n.transp.transporta.CNPJouCPF = "11222333000262";
        n.transp.transporta.xNome = "Transportes Ligeiros";
        n.transp.transporta.IE = "110042490114";
        n.transp.transporta.xEnder = "Rua do Porto 9";
        n.transp.transporta.xMun = "SAO PAULO";
        n.transp.transporta.UF = "SP";
    });
    const QString pergunta = QStringLiteral(
        "Confirmação: O sistema detectou que a Transportadora TRANSPORTES LIGEIROS\r\rnão se encontra cadastrado no "
        "sistema. Desejas efetuar o cadastro automático conforme o arquivo XML ?");
    const QString pessoa = QStringLiteral("SELECT CADASTRO, NOME, IE_RG, ENDERECO, CIDADE, TIPO_TRANSPORTADORA FROM CAD_PESSOA "
                                          "WHERE CNPJ_CPF = '11.222.333/0002-62'");
    {
        auto j = abre();
        mensagens();
        messages().answers = {false};
        comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml))); });
        EXPECT_EQ(mensagens(), (QStringList{pergunta, kSucesso}));
        EXPECT_EQ(campo(*j, "TRANSPORTADORA"), QString());
        EXPECT_EQ(linhas(pessoa), QStringList{});
    }
    auto j = abre();
    mensagens();
    messages().answers = {true};
    comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml, QStringLiteral("outra.xml")))); });
    EXPECT_EQ(mensagens(), (QStringList{pergunta, kSucesso}));
    const QStringList registrada = linhas(pessoa);
    ASSERT_EQ(registrada.size(), 1);
    EXPECT_EQ(registrada[0].section(QLatin1Char('|'), 1),
              QStringLiteral("TRANSPORTES LIGEIROS|110042490114|RUA DO PORTO 9|3550308|2"));
    EXPECT_EQ(campo(*j, "TRANSPORTADORA"), registrada[0].section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(campo(*j, "NOME_TRANSPORTADORA"), QStringLiteral("TRANSPORTES LIGEIROS"));
    EXPECT_EQ(campo(*j, "CNPJ_CPF_TRANSPORTADORA"), QStringLiteral("11.222.333/0002-62"));
}

// A carrier the document calls "ISENTO" is registered as exempt, and a later document saying the
// same finds nothing to correct.
TEST_F(ImportacaoNFeCompraTest, AnExemptCarrierIsRegisteredAsExemptAndLaterFoundTheSame) {
    empresa("GERA_SPED_FISCAL = '1'");
    CadastroPessoaReal registro;
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) {
            n.transp.modFrete = fiscal::mdEmitente;
            n.transp.transporta.CNPJouCPF = "11222333000262";
            n.transp.transporta.xNome = "Transportes Ligeiros";
            n.transp.transporta.IE = "ISENTO";
            n.transp.transporta.xEnder = "Rua do Porto 9";
            n.transp.transporta.xMun = "SAO PAULO";
            n.transp.transporta.UF = "SP";
    });
    {
        auto j = abre();
        mensagens();
        messages().answers = {true};
        comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml))); });
        EXPECT_EQ(mensagens().size(), 2);
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT IE_RG, TIPO_IE, TIPO_TRANSPORTADORA FROM CAD_PESSOA "
                                    "WHERE CNPJ_CPF = '11.222.333/0002-62'")),
              QStringList{QStringLiteral("ISENTO|ISENTO|2")});
    auto j = abre();
    mensagens();
    comJanelas([&] { EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml, QStringLiteral("outra.xml")))); });
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
}

// What the person registration cannot save (an IE São Paulo's check digits refuse) is told by
// the registration; leaving it, the import stops with its own message and nothing is written:
// no person, no change, an empty invoice, the file where it was. Staying, the user corrects the
// IE and the import goes on.
TEST_F(ImportacaoNFeCompraTest, AnIssuerThePersonRegistrationRefusesStopsTheImport) {
    CadastroPessoaReal registro;
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    const QString ieInvalida = QStringLiteral("Atenção: A Inscrição Estadual 111222333444 de ZENTORIX COMERCIO DE ROUPAS "
                                              "LTDA (CNPJ 11.222.333/0001-81) não é Válida para o Estado SP. Verifique...");
    struct Caso {
        const char* nome;
        bool cadastrado;  // the issuer registered (with another street) before the import
        std::deque<bool> respostas;            // every message takes one
        std::function<void(Driver&)> roteiro;  // the registration left open
        QStringList mensagens;
        bool importa;
        const char* pessoa;  // the issuer's street and IE afterwards, "" none
    };
    const QString sair = QStringLiteral("Confirmação: O Sistema detectou que o registro da Pessoa não foi salvo.\n\n"
                                        "Deseja realmente sair da tela e desfazer a inclusão?");
    const QString sairAlteracao = QStringLiteral("Confirmação: O Sistema detectou que os dados da Pessoa foram alterados.\n\n"
                                                 "Deseja realmente sair da tela e desfazer as alterações?");
    const std::vector<Caso> casos = {
        {"new supplier, leaving", false, {true, true}, {},
         {ieInvalida, sair,
          QStringLiteral("Atenção: O Sistema Detectou que o Remetente ZENTORIX COMERCIO DE ROUPAS LTDA\r\n\nNão foi "
                         "Cadastrado no Sistema. A Importação será Abortada.")},
         false, ""},
        {"supplier changed, leaving", true, {true, true}, {},
         {ieInvalida, sairAlteracao,
          QStringLiteral("Atenção: O Sistema Detectou que o Cadastro do Remetente ZENTORIX COMERCIO DE ROUPAS LTDA\r\n\nNão "
                         "foi Alterado conforme o Arquivo XML. A Importação será Abortada.")},
         false, "RUA VELHA|111222330446"},
        {"new supplier, IE corrected", false, {},
         [](Driver& d) {
             d.digita(QStringLiteral("edtie_rg"), QStringLiteral("111222330446"));
             d.clica(QStringLiteral("btngravar"));
             messages().answers.push_back(true);  // the line with no relation goes on
         },
         {ieInvalida}, true, "RUA DAS FLORES|111222330446"},
    };
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) { n.emit.IE = "111222333444"; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'");
        if (c.cadastrado) {
            emitente("2");
            executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA VELHA' WHERE CADASTRO = 40");
        }
        const QString fonte = arquivo(xml);
        auto j = abre();
        mensagens();
        messages().answers = c.respostas;
        std::vector<std::function<void(Driver&)>> roteiros;
        if (c.roteiro) {
            roteiros.push_back(c.roteiro);
        }
        comJanelas([&] { EXPECT_EQ(importa_xml_nfe(*j, fonte), c.importa); }, roteiros);
        QStringList vistas = mensagens();
        if (c.roteiro) {
            // Whether the closing asks before the user types is the event loop's order ("Não" either way).
            vistas.removeAll(sair);
        }
        if (c.importa) {
            EXPECT_EQ(vistas.mid(c.mensagens.size()), (QStringList{semRelacao(1), kSucesso}));
            vistas = vistas.mid(0, c.mensagens.size());
        }
        EXPECT_EQ(vistas, c.mensagens);
        EXPECT_EQ(linhas(QStringLiteral("SELECT ENDERECO, IE_RG FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'")),
                  QString::fromLatin1(c.pessoa).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.pessoa)});
        // The supplier's file stays until an invoice of it is stored.
        EXPECT_TRUE(QFileInfo::exists(fonte));
        if (!c.importa) {
            EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
            EXPECT_EQ(campo(*j, "FORNECEDOR"), QString());
            EXPECT_EQ(campo(*j, "IDENTIFICACAO_ARQUIVO_XML"), QString());
            EXPECT_FALSE(QDir(servidor_.path()).exists(QStringLiteral("Arquivo_XML_Compra")));
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO_NOTA_FISCAL = 123")),
                  QStringList{QStringLiteral("0")});
    }
}

// With the mirror switch every line no search relates opens the relation window, which makes a
// product through the product registration and relates it by itself: no question, each line on
// its new product, the supplier's codes kept for the next document.
TEST_F(ImportacaoNFeCompraTest, WithTheMirrorSwitchEachUnmatchedLineRegistersAProductWithoutAQuestion) {
    empresa("GRAVA_ESPELHO_XML_COMPRA = '2'");
    executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
    int produto = 100;
    QStringList recebidos;
    // The product registration in its purchase mode saves the item as a product (code from 101).
    TelaQueResponde cadastro(QStringLiteral("frmcad_produto"), [&] {
        recebidos << (importacao_em_andamento ? QStringLiteral("compra|") : QStringLiteral("|")) +
                         texto_auxiliar_produto_2 + QLatin1Char('|') + codigo_produto_encontrado;
        ++produto;
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES (1, " +
                std::to_string(produto) + ", '1', '1', '" + texto_auxiliar_produto_2.toStdString() +
                "', 'UN', '2', 0, 0, 0)");
        codigo_produto_encontrado = QString::number(produto);
    });
    const std::string xml = nfe_fornecedor_autorizada(2, [](TNFe& n) { n.det[1].prod.xProd = "MEIA SOQUETE"; });
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml)));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    ASSERT_EQ(recebidos.size(), 2);
    // Opened in the purchase mode with the item's code.
    EXPECT_TRUE(recebidos[0].startsWith(QStringLiteral("compra|")) && recebidos[0].endsWith(QStringLiteral("|P1")))
        << recebidos[0].toStdString();
    EXPECT_EQ(recebidos[1], QStringLiteral("compra|MEIA SOQUETE|P2"));
    const auto l = linhasItens(*j, {"PRODUTO"});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.at(1).at(QStringLiteral("PRODUTO")), QStringLiteral("101"));
    EXPECT_EQ(l.at(2).at(QStringLiteral("PRODUTO")), QStringLiteral("102"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, FORNECEDOR, CODIGO_BARRA FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR "
                                    "ORDER BY PRODUTO")),
              (QStringList{QStringLiteral("101|40|P1"), QStringLiteral("102|40|P2")}));
}

// A product registered from a line starts at the supplier's unit price, or at the line's landed
// unit cost (its shares of freight, expenses, IPI and ST, less its discount) rounded up to the cent
// when that is higher: never below the cost the product takes when the invoice is stored.
TEST_F(ImportacaoNFeCompraTest, AProductRegisteredFromALineIsNeverPricedBelowItsLandedCost) {
    empresa("GRAVA_ESPELHO_XML_COMPRA = '2'");
    executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
    int produto = 100;
    QStringList precos;
    TelaQueResponde cadastro(QStringLiteral("frmcad_produto"), [&] {
        precos << preco_unitario_item_xml;
        ++produto;
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES (1, " +
                std::to_string(produto) + ", '1', '1', 'PRODUTO " + std::to_string(produto) + "', 'UN', '2', 0, 0, 0)");
        codigo_produto_encontrado = QString::number(produto);
    });
    // Line 1: 10 at 18,90 with 6,82 of freight (landed 19,582); line 2: 2 at 50,00 with a discount
    // of 4,00 (landed 48,00, below the unit price); line 3: 3 at 10,00 with 1,00 of IPI and 0,50 of
    // insurance (landed 10,50).
    const std::string xml = nfe_fornecedor_autorizada(3, [](TNFe& n) {
        const auto linha = [&](int i, double q, double v, const char* codigo) {
            fiscal::TProd& p = n.det[i].prod;
            p.cProd = codigo;
            p.xProd = std::string("PRODUTO ") + codigo;
            p.qCom = q;
            p.qTrib = q;
            p.vUnCom = v;
            p.vUnTrib = v;
            p.vProd = q * v;
        };
        linha(0, 10, 18.90, "F1");
        linha(1, 2, 50, "F2");
        linha(2, 3, 10, "F3");
        n.det[0].prod.vFrete = 6.82;
        n.det[1].prod.vDesc = 4;
        n.det[2].prod.vSeg = 0.5;
        n.det[2].imposto.IPI.CST = fiscal::cstIpi50;
        n.det[2].imposto.IPI.vBC = 30;
        n.det[2].imposto.IPI.pIPI = 3.3333;
        n.det[2].imposto.IPI.vIPI = 1;
        fiscal::TICMSTot& t = n.total.ICMSTot;
        t = fiscal::TICMSTot();
        for (const auto& d : n.det) {
            t.vProd += d.prod.vProd;
            t.vPIS += d.imposto.PIS.vPIS;
            t.vCOFINS += d.imposto.COFINS.vCOFINS;
        }
        t.vFrete = 6.82;
        t.vDesc = 4;
        t.vSeg = 0.5;
        t.vIPI = 1;
        t.vNF = t.vProd - t.vDesc + t.vFrete + t.vSeg + t.vIPI;
        n.pag[0].vPag = t.vNF;
    });
    auto j = abre();
    mensagens();
    EXPECT_TRUE(importa_xml_nfe(*j, arquivo(xml)));
    EXPECT_EQ(mensagens(), QStringList{kSucesso});
    ASSERT_EQ(precos.size(), 3);
    const auto preco = [](const QString& t) { return ui::leNumero(t).value_or(-1); };
    EXPECT_DOUBLE_EQ(preco(precos[0]), 19.59) << precos[0].toStdString();
    EXPECT_DOUBLE_EQ(preco(precos[1]), 50.00) << precos[1].toStdString();
    EXPECT_DOUBLE_EQ(preco(precos[2]), 10.50) << precos[2].toStdString();
}

// The recipient the import registers from the document is removed again when the issuer's
// registration then fails and the import is aborted: an aborted import leaves nobody registered.
TEST_F(ImportacaoNFeCompraTest, AnAbortedImportLeavesNoPersonItRegistered) {
    CadastroPessoaReal registro;
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    const QString destinatario = linhas(QStringLiteral("SELECT CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = 20")).value(0);
    ASSERT_FALSE(destinatario.isEmpty());
    executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = 20");
    executa("DELETE FROM CAD_PESSOA WHERE CNPJ_CPF = '11.222.333/0001-81'");
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CNPJ_CPF IN ('11.222.333/0001-81', '%1')")
                                 .arg(destinatario);
    ASSERT_EQ(linhas(contagem), QStringList{QStringLiteral("0")});
    // The issuer's IE São Paulo's check digits refuse; leaving its registration aborts.
    const std::string xml = nfe_fornecedor_autorizada(1, [](TNFe& n) {
        n.dest.IE = "110042490114";
        n.emit.IE = "111222333444";
    });
    auto j = abre();
    mensagens();
    messages().answers = {true, true, true, true};
    comJanelas([&] { EXPECT_FALSE(importa_xml_nfe(*j, arquivo(xml))); });
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.join(u'\n').contains(QStringLiteral("A Importação será Abortada"))) << vistas.join(u'\n').toStdString();
    EXPECT_EQ(linhas(contagem), QStringList{QStringLiteral("0")}) << vistas.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zx::test

