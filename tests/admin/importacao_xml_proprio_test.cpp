// The support window's import of the company's own authorised NF-e files into sales invoices:
// folders listed (files without a protocol left out, sub-folders added), the ticked files saved
// as authorised invoices with their items, customers and carriers, each in one transaction with
// its audit rows and row hashes, and moved into the document folder of its month; a file the
// database refuses stays in the folder and leaves nothing behind.
#include "admin/importacao_xml_proprio_teste.h"
#include "admin/suporte_reparos_teste.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/geradores.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/documentos_forjados.h"
#include "platform/db/connection.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace importacao_xml_proprio {

using fiscal::TNFe;

// The window is created under this name, shows it as its title, and is reported by it when opened
// from the support menu, so one constant serves all three comparisons.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio");
const QString kNenhum = QStringLiteral("Atenção: Nenhum arquivo XML encontrado... Verifique!!!");
const QString kSucesso =
    QStringLiteral("Atenção: Os arquivos selecionados foram importados com sucesso.");

// The number is that of the files listed, meaning those with a protocol; another company's invoice
// is counted here too, although the import will later pass it over.
QString encontrados(int n) {
    return QStringLiteral("Atenção: Arquivos lidos com sucesso. \r\rForam encontrados ") +
           QString::number(n) +
           QStringLiteral(
               " arquivos XML que referem-se à NF-es. Selecione os arquivos desejados e clique em "
               "importar para gravá-los na tela de \"Emissão de Notas Fiscais\".");
}

// Another company's document: the same layout, another issuer.
void outro_emitente(TNFe& n) {
    // The CNPJ differs from the 11.222.333/0001-81 that SetUp gives the company, which is what
    // keeps the file from being imported.
    n.emit.CNPJouCPF = "11.444.777/0001-61";
    n.emit.xNome = "OUTRA EMPRESA LTDA";
}

// Customer, carrier and three lines: one of a registered code, one found by its barcode, one of
// no product at all (and of no value).
void completa(TNFe& n) {
    // Neither this CNPJ nor the carrier's below is registered by SetUp, so importing the file has
    // to create two persons, the customer first and then the carrier.
    n.dest.CNPJouCPF = "04252011000110";
    n.dest.xNome = "CLIENTE NOVO LTDA";
    n.dest.IE = "110042490114";
    n.dest.indIEDest = fiscal::ieContribuinte;
    n.dest.enderDest.xLgr = "RUA DO XML";
    n.dest.enderDest.nro = "55";
    n.dest.enderDest.xCpl = "SALA 2";
    n.dest.enderDest.fone = "1144445555";
    n.transp.modFrete = fiscal::mdDestinatario;
    n.transp.transporta.CNPJouCPF = "33000167000101";
    n.transp.transporta.xNome = "TRANSPORTES DO XML LTDA";
    n.transp.transporta.IE = "ISENTO";
    n.transp.transporta.xEnder = "RODOVIA DOS TESTES KM 5";
    // The carrier's city is given by name and state, without a code; the expected 3550308 is the
    // code of the CAD_CIDADE row that SetUp writes.
    n.transp.transporta.xMun = "SAO PAULO";
    n.transp.transporta.UF = "SP";
    n.transp.veicTransp.placa = "ABC1D23";
    n.transp.veicTransp.UF = "SP";
    // The references a, b and c are each taken after their item exists and used before the next
    // one is added, so none is relied on after the collection has grown.
    fiscal::TProd& a = n.det[0].prod;
    a.cProd = "9";
    a.vDesc = 10;
    n.infAdic.infCpl = "PEDIDO 77";
    fiscal::AdicionaItemExemplo(n);
    fiscal::TProd& b = n.det[1].prod;
    // This code matches no registered product, so the product can be found by the barcode alone,
    // which SetUp ties to product 7.
    b.cProd = "REF-PARAFUSO";
    b.cEAN = "7891234567895";
    b.cEANTrib = "7891234567895";
    // SetUp deletes the operation nature 5.949.01, so this line shows what happens when the nature
    // is not registered: its description is stored as "X".
    b.CFOP = "5949";
    n.det[1].imposto.ICMS.CST = fiscal::cstIcms20;
    n.det[1].imposto.ICMS.pRedBC = 33.33;
    fiscal::AdicionaItemExemplo(n);
    fiscal::TProd& c = n.det[2].prod;
    c.cProd = "BRINDE";
    c.vUnCom = 0;
    c.vProd = 0;
    c.qCom = 1;
    c.qTrib = 1;
    c.vUnTrib = 0;
    // A fresh ICMS group drops the base, rate and value the example item came with. Setting the
    // CST alone would leave an exempt line carrying tax. The PIS and COFINS amounts are zeroed by
    // hand because their CST is kept.
    n.det[2].imposto.ICMS = fiscal::TICMS();
    n.det[2].imposto.ICMS.CST = fiscal::cstIcms40;
    n.det[2].imposto.PIS.vBC = 0;
    n.det[2].imposto.PIS.vPIS = 0;
    n.det[2].imposto.COFINS.vBC = 0;
    n.det[2].imposto.COFINS.vCOFINS = 0;
    n.det[2].infAdProd = "SEM VALOR COMERCIAL";
    // The totals are summed first and then corrected for the discount; in the other order the sum
    // would be free to overwrite it. With 100 + 100 + 0 in products and 10 of discount, the
    // invoice and its payment come to 190.
    fiscal::AtualizaTotaisExemplo(n);
    n.total.ICMSTot.vDesc = 10;
    n.total.ICMSTot.vNF = n.total.ICMSTot.vProd - n.total.ICMSTot.vDesc;
    n.pag[0].vPag = n.total.ICMSTot.vNF;
}

// Each test writes generated NF-e files into a temporary folder, lists them through the window
// janela_ and reads the result back from the database. The same temporary folder also holds the
// server directory, so both ends of a file's move stay inside it.
class ImportacaoXmlProprioTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        // The import moves files below this global directory, so it is pointed into the temporary
        // folder before the window is opened.
        diretorio_servidor = pasta_.path() + QStringLiteral("/servidor");
        QDir().mkpath(diretorio_servidor);
        // Most rows here answer to one expectation further down: the company's kind and brand
        // stand in for a file without volumes, product 9 is found by its code and product 7 by its
        // barcode, and the missing nature 5.949.01 gives the "X" description. The existing persons
        // lose the seller mark so that 904 and 905 are the sellers left.
        const char* sql[] = {
            "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESPECIE_NOTA_FISCAL_VENDA = "
            "'VOLUMES', "
            "MARCA_NOTA_FISCAL_VENDA = 'PROPRIA', REGIME_TRIBUTARIO_NOTA_VENDA = '3' WHERE "
            "CADASTRO = 1",
            "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, "
            "'5.102.01', "
            "'VENDA DE MERCADORIA')",
            "DELETE FROM CAD_NATUREZA_OPERACAO WHERE CADASTRO = '5.949.01'",
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
            "PAULO', 'SP')",
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE) "
            "VALUES (1, 7, "
            "'PARAFUSO', 'UN', '1')",
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE) "
            "VALUES (1, 9, "
            "'CAMISA', 'UN', '1')",
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, "
            "UNIDADE, "
            "UNIDADE_CONVERSAO) VALUES (1, 7, 1, '7891234567895', 'UN', 1)",
            // Sellers: the lowest code is the invoices' seller.
            "UPDATE CAD_PESSOA SET TIPO_VENDEDOR = '1'",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR) VALUES (905, 'VENDEDOR DOIS', "
            "'2')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR) VALUES (904, 'VENDEDOR UM', "
            "'2')",
        };
        for (const char* s : sql) {
            executa(s);
        }
        // The session is read after the statements above and the window is opened after the
        // session, so both see the seeded company. The last call empties the message list before
        // the test begins.
        carrega_dados_sessao();
        gerador_ = std::make_unique<fiscal::teste::ComponenteTeste>();
        janela_ = abreTelaAdmin(kTela);
        ASSERT_NE(janela_, nullptr);
        janela_->show();
        mensagens();
    }
    void TearDown() override {
        // The window and the generator are released before the base fixture takes down what they
        // were created on.
        janela_.reset();
        gerador_.reset();
        AdminTest::TearDown();
    }

    QString pasta(const QString& nome) const { return pasta_.path() + QLatin1Char('/') + nome; }
    // Returns the access key of the document written, which destino() needs. With protocolo false
    // the file carries no authorisation protocol and the window leaves it out of the list.
    QString xml(const QString& arquivo, int numero, const std::function<void(TNFe&)>& ajusta = {},
                bool protocolo = true) {
        return grava_xml_nfe(*gerador_, arquivo, numero, ajusta, protocolo);
    }
    // Where the import puts a file of that key and name.
    QString destino(const QString& chave, const QString& nome) const {
        // Characters 3 to 6 of the key are the year and month of issue, so a key with "2305" there
        // gives the folder 202305. The file keeps the name it had.
        return diretorio_servidor + QStringLiteral("/NF-e/Empresa_001/20") + chave.mid(2, 4) +
               QStringLiteral("/NFe/") + nome;
    }
    QStringList notas() {
        return linhas(
            QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"));
    }
    QString coluna(int numero, const char* c) {
        const QStringList l =
            linhas(QStringLiteral("SELECT %1 FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND "
                                  "SERIE = 1 AND NUMERO = %2")
                       .arg(QLatin1String(c))
                       .arg(numero));
        // A missing invoice gives a text of its own, so a failed comparison tells it from an empty
        // or null column.
        return l.value(0, QStringLiteral("<no row>"));
    }

    QTemporaryDir pasta_;
    std::unique_ptr<fiscal::teste::ComponenteTeste> gerador_;
    std::unique_ptr<QDialog> janela_;
};

TEST_F(ImportacaoXmlProprioTest,
       AFolderWithNoAuthorisedFileSaysSoAndACancelledChoiceListsTheStartFolder) {
    QDir().mkpath(pasta(QStringLiteral("vazia")));
    xml(pasta(QStringLiteral("sem_protocolo/a.xml")), 1, {}, false);
    xml(pasta(QStringLiteral("sem_protocolo/b.xml")), 2, {}, false);
    // An XML file that is no invoice at all sits beside the two without a protocol; it is passed
    // over as quietly as they are.
    QFile lixo(pasta(QStringLiteral("sem_protocolo/c.xml")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("<nada/>");
    lixo.close();
    for (const char* p : {"vazia", "sem_protocolo"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(escolhe_pasta_importacao(*janela_, pasta(QLatin1String(p))),
                  QStringList{kNenhum});
        EXPECT_TRUE(arquivos_listados(*janela_).isEmpty());
        Driver d(janela_.get());
        // The chosen path is shown even when nothing was found there, and the next choice starts
        // from it.
        EXPECT_EQ(d.texto(QStringLiteral("edcaminho_arquivo")), pasta(QLatin1String(p)));
    }

    // The field empty, the dialog opens at the server folder's "NFe"; cancelled, that folder
    // is still listed.
    auto nova = abreTelaAdmin(kTela);
    nova->show();
    const QString nfe = diretorio_servidor + QStringLiteral("/NFe");
    xml(nfe + QStringLiteral("/1.xml"), 1);
    // Emptied here so that the first entry seen below is the folder dialog itself, with its
    // starting folder in line1.
    mensagens();
    Driver d(nova.get());
    d.clica(QStringLiteral("sbselecionar_pasta"));
    ASSERT_FALSE(messages().shown.empty());
    EXPECT_EQ(messages().shown.front().kind, QStringLiteral("Pasta"));
    EXPECT_EQ(messages().shown.front().line1, nfe);
    // Index 0 is the folder dialog and index 1 the message about the files found.
    EXPECT_EQ(mensagens().value(1), encontrados(1));
    EXPECT_EQ(arquivos_listados(*nova), QStringList{nfe + QStringLiteral("/1.xml")});
    EXPECT_TRUE(d.texto(QStringLiteral("edcaminho_arquivo")).isEmpty());

    // Chosen again, the dialog starts at the folder the field holds.
    EXPECT_EQ(escolhe_pasta_importacao(*nova, pasta(QStringLiteral("vazia"))),
              QStringList{kNenhum});
    mensagens();
    d.clica(QStringLiteral("sbselecionar_pasta"));
    ASSERT_FALSE(messages().shown.empty());
    EXPECT_EQ(messages().shown.front().line1, pasta(QStringLiteral("vazia")));
}

TEST_F(ImportacaoXmlProprioTest,
       ThreeGoodFilesOfFourListedAreImportedAndMovedIntoTheirMonthFolders) {
    const QString lote = pasta(QStringLiteral("lote"));
    // The May 2023 date goes into the key, so this file belongs in another month's folder than the
    // rest of the batch.
    const QString maio = xml(lote + QStringLiteral("/maio/101.xml"), 101, [](TNFe& n) {
        n.ide.dhEmi = fiscal::CodificaDataHora(2023, 5, 20, 9, 0, 0);
    });
    const QString marco = xml(lote + QStringLiteral("/102.xml"), 102);
    // A folder named like a file is one more folder: its files join the list.
    const QString dentro = xml(lote + QStringLiteral("/antigos.xml/103.xml"), 103);
    xml(lote + QStringLiteral("/104.xml"), 104, {}, false);
    xml(lote + QStringLiteral("/105.xml"), 105, outro_emitente);

    // Four of the five: 104 has no protocol. 105 is listed although its issuer is another company,
    // since the issuer is not looked at until the import.
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(4)});
    // The chosen folder's own files come first and those of its sub-folders follow, each group in
    // name order. The NSU numbers below depend on this order.
    EXPECT_EQ(arquivos_listados(*janela_),
              (QStringList{lote + QStringLiteral("/102.xml"), lote + QStringLiteral("/105.xml"),
                           lote + QStringLiteral("/antigos.xml/103.xml"),
                           lote + QStringLiteral("/maio/101.xml")}));

    // File 105 was ticked as well; another company's file is passed over without a message and
    // does not spoil the closing one.
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    EXPECT_EQ(notas(),
              (QStringList{"101|NFE Autorizada", "102|NFE Autorizada", "103|NFE Autorizada"}));
    // Imported files left the folder (an emptied one with them); the other issuer's stays listed.
    EXPECT_EQ(arquivos_listados(*janela_), QStringList{lote + QStringLiteral("/105.xml")});
    EXPECT_FALSE(QFileInfo::exists(lote + QStringLiteral("/maio")));
    EXPECT_FALSE(QFileInfo::exists(lote + QStringLiteral("/antigos.xml")));
    EXPECT_TRUE(QFileInfo::exists(lote + QStringLiteral("/104.xml")));
    // The path is written out instead of asking destino(), so the helper's reading of the key is
    // itself checked against a known folder.
    EXPECT_TRUE(QFileInfo::exists(diretorio_servidor +
                                  QStringLiteral("/NF-e/Empresa_001/202305/NFe/101.xml")));
    EXPECT_EQ(maio.mid(2, 4), QStringLiteral("2305"));
    EXPECT_TRUE(QFileInfo::exists(destino(marco, QStringLiteral("102.xml"))));
    EXPECT_TRUE(QFileInfo::exists(destino(dentro, QStringLiteral("103.xml"))));
    EXPECT_EQ(coluna(101, "IDENTIFICACAO_ARQUIVO_XML_NFE"), maio + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(coluna(101, "PROTOCOLO_ENVIO_NFE"), QStringLiteral("1352100000000101"));
    EXPECT_TRUE(
        coluna(101, "ARQUIVO_XML_NFE").contains(QStringLiteral("<nProt>1352100000000101</nProt>")));
    // Each invoice took the next NSU, in the list's order, and the lowest seller.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, NSU_NOTA_FISCAL, VENDEDOR, NOME_VENDEDOR FROM "
                              "MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
        (QStringList{"101|3|904|VENDEDOR UM", "102|1|904|VENDEDOR UM", "103|2|904|VENDEDOR UM"}));
    // The invoices' rows and lines are as the invoice window's save leaves them: hashed.
    for (const char* numero : {"101", "102", "103"}) {
        SCOPED_TRACE(numero);
        EXPECT_TRUE(hashConfere(
            banco(), registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                   {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                    {QStringLiteral("SERIE"), QStringLiteral("1")},
                                    {QStringLiteral("NUMERO"), QLatin1String(numero)}})));
        EXPECT_TRUE(
            hashConfere(banco(), registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                               {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                {QStringLiteral("SERIE"), QStringLiteral("1")},
                                                {QStringLiteral("NUMERO"), QLatin1String(numero)},
                                                {QStringLiteral("SEQ"), QStringLiteral("1")}})));
    }
    // Saving must also leave an audit trail, which is kept in the separate history database.
    EXPECT_FALSE(linhasHistorico(QStringLiteral("SELECT NOME_TABELA FROM HISTORICO_SISTEMA WHERE "
                                                "NOME_TABELA = 'MOV_NOTA_FISCAL_VENDA'"))
                     .isEmpty());
}

TEST_F(ImportacaoXmlProprioTest, AFileWhoseSeriesAndNumberExistIsSkippedAndTheRunStillSucceeds) {
    // Same company, series and number as the first file, but still pending and under another
    // customer's name, so an overwrite would show in either column.
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, STATUS, CLIENTE, "
        "NOME_CLIENTE) "
        "VALUES (1, 1, 201, 'NF', 'NFE Pendente', 1, 'JA EXISTE')");
    const QString lote = pasta(QStringLiteral("repetida"));
    xml(lote + QStringLiteral("/201.xml"), 201);
    xml(lote + QStringLiteral("/202.xml"), 202);
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(2)});
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    EXPECT_EQ(notas(), (QStringList{"201|NFE Pendente", "202|NFE Autorizada"}));
    EXPECT_EQ(coluna(201, "NOME_CLIENTE"), QStringLiteral("JA EXISTE"));
    // The skipped file is neither moved nor reported; staying in the list is the one sign that it
    // was not taken.
    EXPECT_EQ(arquivos_listados(*janela_), QStringList{lote + QStringLiteral("/201.xml")});
}

TEST_F(ImportacaoXmlProprioTest, HeaderCustomerCarrierAndLinesComeFromTheFile) {
    // The second file's recipient is registered: it keeps its registration.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, ENDERECO, TIPO_CLIENTE) VALUES (700, "
        "'CLIENTE REGISTRADO', '11.444.777/0001-61', 'ENDERECO DO CADASTRO', '2')");
    const QString lote = pasta(QStringLiteral("completa"));
    xml(lote + QStringLiteral("/301.xml"), 301, completa);
    xml(lote + QStringLiteral("/302.xml"), 302);
    // Reads the next code without using it up. It has to be read before the import, because the
    // codes expected for the new customer and carrier are counted from it.
    const int proxima_pessoa =
        static_cast<int>(consulta_proximo_codigo(banco(), QStringLiteral("CAD_PESSOA")));
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(2)});
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});

    // Unknown recipient and carrier: new persons under the generator's codes, with the defaults.
    const QString cliente = QString::number(proxima_pessoa);
    const QString transportadora = QString::number(proxima_pessoa + 1);
    // The upper limit of 700 leaves out the registered recipient and the sellers 904 and 905. The
    // customer is marked 2 in TIPO_CLIENTE and the carrier 2 in TIPO_TRANSPORTADORA. House number
    // 55 is stored as 055, and the carrier's address stays in one piece with no number, district
    // or postal code.
    EXPECT_EQ(
        linhas(
            QStringLiteral(
                "SELECT CADASTRO, NOME, CNPJ_CPF, IE_RG, ENDERECO, NUMERO_ENDERECO, COMPLEMENTO, "
                "BAIRRO, CEP, CIDADE, FONE_01, EMAIL, CONSUMIDOR_FINAL, TIPO_CLIENTE, "
                "TIPO_TRANSPORTADORA, TIPO_FORNECEDOR, FOR_INATIVO, VERIFICA_CTE_EMITIDO, "
                "CLI_PRAZO_VENCIMENTO_CREDIARIO FROM CAD_PESSOA "
                "WHERE CADASTRO >= %1 AND CADASTRO < 700 ORDER BY CADASTRO")
                .arg(proxima_pessoa)),
        (QStringList{
            cliente + "|CLIENTE NOVO LTDA|04.252.011/0001-10|110042490114|RUA DO XML|055|SALA 2|"
                      "BELA VISTA|01.310-100|3550308|1144445555|compras@cliente.com.br|1|2|1|1|1|2|"
                      "Nenhum",
            transportadora +
                "|TRANSPORTES DO XML LTDA|33.000.167/0001-01|ISENTO|RODOVIA DOS TESTES "
                "KM 5|<null>|<null>|<null>|<null>|3550308|<null>|<null>|<null>|1|2|1|1|2|"
                "Nenhum"}));
    // Exactly two codes were used: the second file's recipient was found by its CNPJ and took
    // none.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("CAD_PESSOA")), proxima_pessoa + 2);
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CLIENTE, NOME_CLIENTE, CNPJ_CPF_CLIENTE, ENDERECO_CLIENTE, "
            "NUMERO_ENDERECO_CLIENTE, COMPLEMENTO, BAIRRO_CLIENTE, CEP_CLIENTE, CIDADE_CLIENTE, "
            "NOME_CIDADE_CLIENTE, ESTADO_CLIENTE, CODIGO_ESTADO_CLIENTE, PAIS_CLIENTE, "
            "NOME_PAIS_CLIENTE, FONE_01_CLIENTE, TRANSPORTADORA, NOME_TRANSPORTADORA, "
            "CNPJ_CPF_TRANSPORTADORA, ENDERECO_TRANSPORTADORA, CIDADE_TRANSPORTADORA, "
            "NOME_CIDADE_TRANSPORTADORA, ESTADO_TRANSPORTADORA, MODALIDADE_FRETE, PLACA, UF_PLACA "
            "FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 301")),
        QStringList{
            cliente +
            "|CLIENTE NOVO LTDA|04.252.011/0001-10|RUA DO XML|055|SALA 2|BELA VISTA|01.310-100|"
            "3550308|SAO PAULO|SP|35|1058|BRASIL|1144445555|" +
            transportadora +
            "|TRANSPORTES DO XML LTDA|33.000.167/0001-01|RODOVIA DOS TESTES KM 5|3550308|SAO "
            "PAULO|SP|1|"
            "ABC1D23|SP"});
    // A registered recipient keeps its registration; the invoice's address is the file's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, ENDERECO FROM CAD_PESSOA WHERE CADASTRO = 700")),
              QStringList{"CLIENTE REGISTRADO|ENDERECO DO CADASTRO"});
    // The code comes from the registration, but name and address come from the file. Without a
    // carrier in the file the column stays null and no person is made for it.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CLIENTE, NOME_CLIENTE, ENDERECO_CLIENTE, TRANSPORTADORA FROM "
                              "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 302")),
        QStringList{"700|CLIENTE EXEMPLO S/A|AVENIDA PAULISTA|<null>"});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM CAD_PESSOA WHERE CNPJ_CPF = '11.444.777/0001-61'")),
              QStringList{"1"});

    // The header's totals as the file states them.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TOTAL_PRODUTO, VALOR_DESCONTO, TOTAL_NOTA, BASE_ICMS, VALOR_ICMS, "
                  "BASE_PIS, VALOR_PIS, BASE_IPI, VALOR_IPI, NATUREZA_OPERACAO_01, "
                  "DESCRICAO_NATUREZA_OPERACAO_01, OBSERVACAO_EXTRA, EMISSAO, DATA_SAIDA, "
                  "NOTA_FISCAL_ENTRADA, NOTA_VENDA_CONSUMIDOR_FINAL, INDICADOR_FORMA_PAGAMENTO "
                  "FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 301")),
              QStringList{"200|10|190|200|36|200|3.3|0|0|5.102.01|VENDA DE MERCADORIA|PEDIDO "
                          "77|2024-03-15|2024-03-15|1|1|1"});
    // Lines: a product by its code, one by its barcode, one of none; nature descriptions, taxes.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT SEQ, PRODUTO, REFERENCIA, CODIGO_BARRA, NATUREZA_OPERACAO, "
            "DESCRICAO_NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, PERCENTUAL_DESCONTO, "
            "VALOR_DESCONTO_RATEADO, TRIBUTO_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
            "PERCENTUAL_REDUCAO_ICMS, TRIBUTO_PIS, VALOR_PIS, COMPLEMENTO "
            "FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE NUMERO = 301 ORDER BY SEQ")),
        (QStringList{
            "1|9|9|SEM GTIN|5.102.01|VENDA DE "
            "MERCADORIA|2|50|100|10|10|000|100|18|18|0|01|1.65|<null>",
            "2|7|REF-PARAFUSO|7891234567895|5.949.01|X|2|50|100|0|0|020|100|18|18|33.33|01|1.65|<"
            "null>",
            "3|999999999|BRINDE|SEM GTIN|5.102.01|VENDA DE MERCADORIA|1|0|0|0|0|040|0|0|0|0|01|0|"
            "SEM VALOR COMERCIAL"}));
}

TEST_F(ImportacaoXmlProprioTest, TheHeaderConvertsTheFilesCodes) {
    // One row per file: what is changed in the example invoice, and the eight columns expected
    // from it joined by "|" as linhas() returns them.
    struct Caso {
        const char* nome;
        void (*ajusta)(TNFe&);
        const char*
            esperado;  // HORA_SAIDA|FINALIDADE|FORMA|ESPECIE|MARCA|VOLUME|PESO_BRUTO|PLACA_REBOQUE
    };
    // Where a file has no volumes, kind and brand are the company's VOLUMES and PROPRIA from
    // SetUp. An invoice without an exit time is stored as 00:00; the layout 2.00 case has one and
    // gives 11:00.
    const Caso casos[] = {
        {"layout 4.00 without volumes", [](TNFe&) {},
         "00:00|Normal|Normal|VOLUMES|PROPRIA|<null>|<null>|<null>"},
        {"return", [](TNFe& n) { n.ide.finNFe = fiscal::feDevolucao; },
         "00:00|Devolução|Normal|VOLUMES|PROPRIA|<null>|<null>|<null>"},
        {"complement, FS-DA contingency",
         [](TNFe& n) {
             n.ide.finNFe = fiscal::feComplementar;
             n.ide.tpEmis = fiscal::teFSDA;
             // A contingency issue states when it began and why, so both fields go along with the
             // emission type.
             n.ide.dhCont = n.ide.dhEmi;
             n.ide.xJust = "FALHA DE COMUNICACAO COM A SEFAZ";
         },
         "00:00|Complementar|Contingência FSDA|VOLUMES|PROPRIA|<null>|<null>|<null>"},
        {"layout 2.00 with its exit time", [](TNFe& n) { fiscal::AdaptaLayout(n, 2.0); },
         "11:00|Normal|Normal|VOLUMES|PROPRIA|<null>|<null>|<null>"},
        {"volumes and a trailer",
         [](TNFe& n) {
             n.transp.modFrete = fiscal::mdEmitente;
             fiscal::TVolCollectionItem& v = n.transp.vol.NovoItem();
             // Quantity, numbering and both weights are given different values so the expected row
             // tells them apart: VOLUME takes the quantity 3, not the "1/3", and PESO_BRUTO the
             // 11.25, not the net 10.5.
             v.qVol = 3;
             v.esp = "CAIXA";
             v.marca = "ZENTORIX";
             v.nVol = "1/3";
             v.pesoL = 10.5;
             v.pesoB = 11.25;
             fiscal::TreboqueCollectionItem& r = n.transp.reboque.NovoItem();
             r.placa = "XYZ9876";
             r.UF = "PR";
             n.transp.veicTransp.placa = "ABC1D23";
             n.transp.veicTransp.UF = "SP";
         },
         "00:00|Normal|Normal|CAIXA|ZENTORIX|3|11.25|XYZ9876"},
    };
    const QString lote = pasta(QStringLiteral("codigos"));
    int numero = 400;
    for (const Caso& c : casos) {
        xml(lote + QStringLiteral("/%1.xml").arg(++numero), numero, c.ajusta);
    }
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(5)});
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    // Counting starts over so that the second pass pairs each case with the invoice number its
    // file was given.
    numero = 400;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            linhas(
                QStringLiteral(
                    "SELECT HORA_SAIDA, FINALIDADE_EMISSAO_NFE, FORMA_EMISSAO_NFE, ESPECIE, MARCA, "
                    "VOLUME, PESO_BRUTO, PLACA_REBOQUE FROM MOV_NOTA_FISCAL_VENDA WHERE "
                    "NUMERO = %1")
                    .arg(++numero)),
            QStringList{QString::fromUtf8(c.esperado)});
    }
}

TEST_F(ImportacaoXmlProprioTest, AnInvoiceTheDatabaseRefusesStaysListedAndLeavesNothingForTheNext) {
    executa("CREATE EXCEPTION ZX_TESTE_RECUSA 'nota recusada pelo teste'");
    // The trigger refuses number 501 alone and fires when the invoice row is inserted, so the
    // failure comes from the database in the middle of the save and not from a check made by the
    // import.
    executa(
        "CREATE TRIGGER ZX_TESTE_RECUSA_NOTA FOR MOV_NOTA_FISCAL_VENDA ACTIVE BEFORE INSERT "
        "POSITION 0 AS "
        "BEGIN IF (NEW.NUMERO = 501) THEN EXCEPTION ZX_TESTE_RECUSA; END");
    const QString lote = pasta(QStringLiteral("recusa"));
    // The refused file would register a customer; the next one registers its own.
    xml(lote + QStringLiteral("/501.xml"), 501, completa);
    xml(lote + QStringLiteral("/502.xml"), 502);
    const int pessoas = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt();
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(2)});

    const QStringList mostradas = importa_todos(*janela_);
    // One message, the error naming number and series as 501/1. The run goes on to 502, but no
    // success message closes it.
    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mostradas[0].startsWith(
        QStringLiteral("Atenção: Erro ao aplicar as alterações da nota fiscal: 501/1\r\r")))
        << mostradas[0].toStdString();
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("nota recusada pelo teste")))
        << mostradas[0].toStdString();

    {
        // The database's text must reach the error log as well as the screen.
        QFile log(caminho_log_erro());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << caminho_log_erro().toStdString();
        EXPECT_TRUE(log.readAll().contains("nota recusada pelo teste"));
    }
    EXPECT_EQ(notas(), QStringList{"502|NFE Autorizada"});
    // No line of 501 may remain: its rows are rolled back together, and 502 is saved with its
    // single line.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO GROUP BY NUMERO")),
              QStringList{"502|1"});
    // Only the second file's customer was registered.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt(),
              pessoas + 1);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NOME FROM CAD_PESSOA WHERE CNPJ_CPF IN ('04.252.011/0001-10', "
                  "'33.000.167/0001-01', '11.444.777/0001-61')")),
              QStringList{"CLIENTE EXEMPLO S/A"});
    EXPECT_EQ(arquivos_listados(*janela_), QStringList{lote + QStringLiteral("/501.xml")});
    EXPECT_TRUE(QFileInfo::exists(lote + QStringLiteral("/501.xml")));

    // Once the database accepts it, the same file goes in.
    executa("DROP TRIGGER ZX_TESTE_RECUSA_NOTA");
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    EXPECT_EQ(notas(), (QStringList{"501|NFE Autorizada", "502|NFE Autorizada"}));
    // Counted from the start: the customer of 502, and now the customer and the carrier of 501.
    // The retry needs no new listing, as the refused file never left the list.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0).toInt(),
              pessoas + 3);
    EXPECT_TRUE(arquivos_listados(*janela_).isEmpty());
}

TEST_F(ImportacaoXmlProprioTest, OnlyTickedFilesAreImportedAfterTheQuestionIsConfirmed) {
    const QString lote = pasta(QStringLiteral("marcados"));
    xml(lote + QStringLiteral("/601.xml"), 601);
    xml(lote + QStringLiteral("/602.xml"), 602);
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(2)});
    Driver d(janela_.get());
    // "Não" to the question: nothing happens.
    d.clica(QStringLiteral("cbselecionar_todos"));
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    messages().answers = {false};
    d.clica(QStringLiteral("btnconfirmar"));
    EXPECT_EQ(mensagens(),
              QStringList{"Confirmação: Deseja realmente importar os arquivos selecionados?"});
    EXPECT_TRUE(notas().isEmpty());
    // "Selecionar Todos" unticked again, one line ticked by hand.
    d.clica(QStringLiteral("cbselecionar_todos"));
    auto* lista = d.controle<QListWidget>(QStringLiteral("clbarquivos"));
    EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
    lista->item(1)->setCheckState(Qt::Checked);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconfirmar"));
    EXPECT_EQ(mensagens(),
              (QStringList{"Confirmação: Deseja realmente importar os arquivos selecionados?",
                           kSucesso}));
    EXPECT_EQ(notas(), QStringList{"602|NFE Autorizada"});
    EXPECT_EQ(arquivos_listados(*janela_), QStringList{lote + QStringLiteral("/601.xml")});
}

TEST_F(ImportacaoXmlProprioTest, ASimplesNacionalIssuersLinesKeepTheirOperationCodeAndCredit) {
    const QString lote = pasta(QStringLiteral("simples"));
    xml(lote + QStringLiteral("/701.xml"), 701, [](TNFe& n) {
        n.emit.CRT = fiscal::rtSimplesNacional;
        fiscal::TICMS& icms = n.det[0].imposto.ICMS;
        // Starting from an empty group removes the normal ICMS values, so what is stored can only
        // come from the Simples Nacional fields. On a line of 100, 2.56 percent gives a credit of
        // 2.56.
        icms = fiscal::TICMS();
        icms.CSOSN = fiscal::sn101;
        icms.pCredSN = 2.56;
        icms.vCredICMSSN = 2.56;
        // The totals have to agree with the line, which no longer has an ICMS base or value.
        n.total.ICMSTot.vBC = 0;
        n.total.ICMSTot.vICMS = 0;
    });
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(1)});
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    // The credit is stored in the ALIQUOTA_DEBITO_ICMS and VALOR_DEBITO_ICMS columns, while base
    // and value of the ICMS stay zero. CSOSN 101 has its own column and TRIBUTO_ICMS holds 000.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TRIBUTO_ICMS, TRIBUTO_SIMPLES_NACIONAL, ALIQUOTA_DEBITO_ICMS, "
                  "VALOR_DEBITO_ICMS, BASE_ICMS, VALOR_ICMS FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE "
                  "NUMERO = 701")),
              QStringList{"000|101|2.56|2.56|0|0"});
}

// A file whose signature does not hold is never stored as an authorised invoice: a line's
// value raised after signing, the signature taken away; each is named with the reason and stays
// listed, and the good file of the same run is imported. A recipient's CPF of twelve digits is
// refused as well, not cut to eleven.
TEST_F(ImportacaoXmlProprioTest, AFileWhoseSignatureDoesNotHoldOrWhoseRecipientIsInvalidIsRefused) {
    const QString lote = pasta(QStringLiteral("forjadas"));
    const QString alterada = lote + QStringLiteral("/801.xml");
    const QString sem = lote + QStringLiteral("/802.xml");
    const QString cpf = lote + QStringLiteral("/803.xml");
    xml(alterada, 801);
    xml(sem, 802);
    xml(cpf, 803, [](TNFe& n) {
        // Being no eleven-digit CPF, the value is written as a CNPJ padded with zeros to fourteen
        // digits, 00111444777350. That is the text searched for below when the tag is changed.
        n.dest.CNPJouCPF = "111444777350";
        n.dest.indIEDest = fiscal::ieNaoContribuinte;
        n.dest.IE.clear();
    });
    xml(lote + QStringLiteral("/804.xml"), 804);
    // Edits a file in place after it was signed. Truncating matters when the new text is shorter,
    // as with the signature removed: the old tail would otherwise remain. The assertions here
    // leave the lambda only, not the test.
    const auto reescreve = [](const QString& arquivo, const std::function<void(std::string&)>& muda) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::string t = f.readAll().toStdString();
        f.close();
        muda(t);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.data(), static_cast<qint64>(t.size()));
    };
    reescreve(alterada, [](std::string& t) {
        const size_t i = t.find("<vProd>");
        ASSERT_NE(i, std::string::npos);
        t.insert(i + 7, "9");
    });
    // Another program's file with the twelve digits as a CPF.
    reescreve(cpf, [](std::string& t) {
        // The edit also breaks the signature, yet the message expected for this file is the one
        // about the recipient, so that check has to come before the signature's.
        const std::string cnpj = "<CNPJ>00111444777350</CNPJ>";
        const size_t i = t.find(cnpj);
        ASSERT_NE(i, std::string::npos);
        t.replace(i, cnpj.size(), "<CPF>111444777350</CPF>");
    });
    reescreve(sem, [](std::string& t) {
        const size_t i = t.find("<Signature");
        const size_t f = t.find("</Signature>");
        ASSERT_TRUE(i != std::string::npos && f != std::string::npos);
        // Twelve is the length of "</Signature>", so the cut runs from the opening tag to the end
        // of the closing one.
        t.erase(i, f + 12 - i);
    });
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(4)});
    const QStringList vistas = importa_todos(*janela_);
    // One message for each refused file, in list order. The fourth file is imported without a
    // message of its own, and no success message follows a run with refusals.
    ASSERT_EQ(vistas.size(), 3);
    for (const auto& [i, arquivo] : {std::pair{0, alterada}, std::pair{1, sem}}) {
        // The text is compared up to the opening bracket, because the reason inside it differs
        // between an altered document and an unsigned one.
        EXPECT_TRUE(vistas[i].startsWith(QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                                         QStringLiteral(" não foi Importado: a Assinatura Digital da NF-e não Confere (")))
            << vistas[i].toStdString();
    }
    EXPECT_EQ(vistas[2], QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(cpf) +
                             QStringLiteral(" não foi Importado: o CNPJ/CPF do Destinatário no arquivo XML é Inválido "
                                            "(111444777350)."));
    EXPECT_EQ(notas(), QStringList{"804|NFE Autorizada"});
    EXPECT_EQ(arquivos_listados(*janela_), (QStringList{alterada, sem, cpf}));
}

// The company's own file as a forger would make it, from a genuine one: signed again with a
// certificate of no trusted authority or under the original protocol, or its protocol pointed at
// another key. Each is refused naming why; the genuine one beside them is imported.
TEST_F(ImportacaoXmlProprioTest, AReSignedForgeryOrAProtocolOfAnotherKeyIsRefused) {
    const QString lote = pasta(QStringLiteral("reassinadas"));
    const QString genuina = lote + QStringLiteral("/899.xml");
    xml(genuina, 899);
    QFile f(genuina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The genuine text is the base for the forgeries and for the envelope, so it is read before
    // the import moves the file away.
    const std::string texto = f.readAll().toStdString();
    f.close();
    const std::vector<DocumentoForjado> casos =
        documentos_forjados(texto, "NFe", "infNFe", "<vProd>100.00</vProd>", "<vProd>9100.00</vProd>");
    QStringList esperadas, arquivos;
    for (size_t i = 0; i < casos.size(); ++i) {
        // Index 0 gives 890.xml, index 1 gives 891.xml and so on. The index has to stay below 9,
        // because 899.xml is the genuine file.
        const QString arquivo = lote + QStringLiteral("/89%1.xml").arg(i);
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(casos[i].xml.data(), static_cast<qint64>(casos[i].xml.size()));
        g.close();
        arquivos << arquivo;
        esperadas << QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                         QStringLiteral(" não foi Importado: a Assinatura Digital da NF-e não Confere (") +
                         QString::fromStdString(casos[i].motivo) + QStringLiteral(").");
    }
    // Two of the company's documents in one envelope: named as such, neither taken.
    const QString outra = lote + QStringLiteral("/outra.xml");
    // Written to obtain a second valid document of the company, then deleted, so that it reaches
    // the import inside the envelope and not as a file of its own.
    xml(outra, 898);
    QFile o(outra);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    const std::string textoOutra = o.readAll().toStdString();
    o.close();
    QFile::remove(outra);
    // An XML declaration may stand only at the very start of a document, so it is dropped before
    // the two invoices are placed inside one root. The text passed in must have a declaration.
    const auto semDeclaracao = [](const std::string& x) { return x.substr(x.find("?>") + 2); };
    // The "z" sorts after the digits, which places the envelope last in the list and its message
    // last among those expected.
    const QString envelope = lote + QStringLiteral("/89z.xml");
    {
        const std::string dois = "<lote>" + semDeclaracao(texto) + semDeclaracao(textoOutra) + "</lote>";
        QFile g(envelope);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(dois.data(), static_cast<qint64>(dois.size()));
    }
    // What remains listed are the forgeries and then the envelope; the genuine file is imported
    // and leaves the list.
    arquivos << genuina << envelope;
    arquivos.removeAll(genuina);
    esperadas << QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(envelope) +
                     QStringLiteral(" não foi Importado: ele contém 2 NF-e; importe um arquivo de cada NF-e.");
    // The two added to the forgeries are the genuine file and the envelope, which counts as one
    // file although it holds two invoices.
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(static_cast<int>(casos.size()) + 2)});
    EXPECT_EQ(importa_todos(*janela_), esperadas);
    EXPECT_EQ(notas(), QStringList{"899|NFE Autorizada"});
    EXPECT_EQ(arquivos_listados(*janela_), arquivos);
}

// An element of the layout the reader does not take, in each line of the file: named once for
// the file, and the invoice imported.
TEST_F(ImportacaoXmlProprioTest, TheElementsTheReaderDoesNotTakeAreNamedOnceForTheFile) {
    const QString lote = pasta(QStringLiteral("nao_lidos"));
    const QString arquivo = lote + QStringLiteral("/897.xml");
    // A second item makes the unread element occur twice, which is what shows that the message
    // names it once.
    xml(arquivo, 897, [](TNFe& n) { fiscal::AdicionaItemExemplo(n); });
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::string texto = f.readAll().toStdString();
    f.close();
    // Seven is the length of "</cEAN>", so the new element goes right after it. Searching again
    // from p + 1 moves past the tag just handled, and the loop ends because the inserted text
    // holds no such tag.
    for (size_t p = texto.find("</cEAN>"); p != std::string::npos; p = texto.find("</cEAN>", p + 1)) {
        texto.insert(p + 7, "<cBarra>7891234567895</cBarra>");
    }
    // The insertion broke the signature, so the document is signed again and its protocol then
    // matched to the new digest; without both steps the file would be refused before its unread
    // elements mattered.
    texto = protocolo_ajustado(reassina(texto, "NFe", "infNFe", "empresa.pfx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.data(), static_cast<qint64>(texto.size()));
    f.close();
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(1)});
    // The notice comes before the success message and does not count as a refusal.
    EXPECT_EQ(importa_todos(*janela_),
              (QStringList{QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                               QStringLiteral(" traz grupos que o sistema não guarda e que não foram "
                                              "importados: <cBarra>."),
                           kSucesso}));
    EXPECT_EQ(notas(), QStringList{"897|NFE Autorizada"});
}

// A file whose month folder cannot be made: its invoice is saved, the run stops before the next
// file and says why; the file stays to be seen again.
TEST_F(ImportacaoXmlProprioTest, AMoveThatFailsStopsTheRun) {
    const QString lote = pasta(QStringLiteral("bloqueada"));
    const QString chave = xml(lote + QStringLiteral("/801.xml"), 801);
    xml(lote + QStringLiteral("/802.xml"), 802);
    // An ordinary file is created under the name the month folder should have, with its parent
    // folder in place, so making that folder fails whatever the user's permissions are.
    const QString mes = QFileInfo(destino(chave, QStringLiteral("801.xml"))).path();
    QDir().mkpath(QFileInfo(mes).path());
    QFile bloqueio(mes);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, lote), QStringList{encontrados(2)});
    const QStringList mostradas = importa_todos(*janela_);
    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(mostradas[0], kSucesso);
    // The invoice is saved before the file is moved, so 801 stays in the database although its
    // move failed. 802 was not reached, and both files are still listed.
    EXPECT_EQ(notas(), QStringList{"801|NFE Autorizada"});
    EXPECT_EQ(arquivos_listados(*janela_),
              (QStringList{lote + QStringLiteral("/801.xml"), lote + QStringLiteral("/802.xml")}));
}

// Listed from the folder it would be moved to, a file stays there, whole.
TEST_F(ImportacaoXmlProprioTest, AFileAlreadyInItsMonthFolderStaysThere) {
    const QString mes = diretorio_servidor + QStringLiteral("/NF-e/Empresa_001/202403/NFe");
    const QString chave = xml(mes + QStringLiteral("/901.xml"), 901);
    // Makes sure the folder written out above really is the file's destination; if the example's
    // date changed, source and target would differ and the test would no longer cover this case.
    ASSERT_EQ(destino(chave, QStringLiteral("901.xml")), mes + QStringLiteral("/901.xml"));
    // The content is kept for comparison, because a file moved onto itself could be emptied or
    // lost while its name still existed. The handle closes when the lambda returns, before the
    // import runs.
    const QByteArray antes = [&] {
        QFile f(mes + QStringLiteral("/901.xml"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(escolhe_pasta_importacao(*janela_, mes), QStringList{encontrados(1)});
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});
    EXPECT_EQ(notas(), QStringList{"901|NFE Autorizada"});
    QFile f(mes + QStringLiteral("/901.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

// Adds nothing to the base fixture; it gives the menu test a suite of its own, in which janela_ is
// the support window and not the import window.
class ImportacaoXmlSuporteTest : public SuporteReparoTest {};

TEST_F(ImportacaoXmlSuporteTest, Entry43OpensTheImportWindowAndSairOrEscClosesIt) {
    auto* acao = janela_->findChild<QAction*>(
        QStringLiteral("mnmov_nota_fiscal_venda_importar_xml_proprio"));
    ASSERT_NE(acao, nullptr);
    ASSERT_TRUE(acao->isEnabled());
    // Both ways of closing go through the same steps, with a freshly opened window each time.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Sair");
        QString titulo;
        // Starts as true so that the check at the end fails if the callback never ran or the
        // window stayed open.
        bool aberta = true;
        // The window is handled from a callback given beforehand, while the menu action is still
        // running. Title and visibility are therefore copied out inside it and checked once
        // comJanelas has returned the names of the windows opened.
        const QStringList abertas = comJanelas([&] { acao->trigger(); }, {[&](Driver& d) {
                                                   titulo = d.janela()->windowTitle();
                                                   if (esc) {
                                                       d.tecla(Qt::Key_Escape);
                                                   } else {
                                                       d.clica(QStringLiteral("btncancelar"));
                                                   }
                                                   aberta = d.janela()->isVisible();
                                               }});
        EXPECT_EQ(abertas, QStringList{kTela});
        EXPECT_EQ(titulo, kTela);
        EXPECT_FALSE(aberta);
    }
}

}  // namespace importacao_xml_proprio
}  // namespace zx::test
