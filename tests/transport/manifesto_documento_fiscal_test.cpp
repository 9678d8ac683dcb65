// The MDF-e issuance window: a new manifest's series, number and defaults, the carrier's
// vehicles, the checks of "Gravar" in their order, the documents typed by key (kind, series and
// number, unloading city, totals, a key twice, a row taken back), the drivers and loading
// cities through their lookups, a stored manifest changed in its lists only, and deletion.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "registrations/pessoa/pessoa.h"
#include "support/janela_teste.h"
#include "support/leituras_tabela.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_manifesto_documento_fiscal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_manifesto_documento_fiscal;

const QString kTelaMdfeTeste = QStringLiteral("frmmov_manifesto_documento_fiscal");
const QString kCnpjEmpresaMdfe = QStringLiteral("11222333000181");
const QString kOutroCnpjMdfe = QStringLiteral("44555666000177");
const QString kPerguntaGeracaoMdfe =
    QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do Manifesto ?");

// An access key of `modelo` issued by `cnpj` under series 1.
QString chaveMdfeTeste(const QString& modelo, const QString& cnpj, int numero) {
    return QString::fromStdString(
        chave_cte_teste(modelo.toInt(), cnpj.toLatin1().constData(), numero));
}

class ManifestoDocumentoFiscalTest : public GeraCteTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("mdfe-3.00");
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
            << "[MDFe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, "
                 "'SAO PAULO', 'SP')",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4106902, "
                 "'CURITIBA', 'PR')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_TRANSPORTADORA, "
                 "TRA_RNTRC) "
                 "VALUES (800, 'TRANSPORTES PROPRIOS LTDA', '11.222.333/0001-81', '2', '12345678')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (801, "
                 "'OUTRA TRANSPORTADORA', '2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (802, 'CLIENTE CURITIBA', "
                 "4106902)",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'SP-PR')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (5, 1, 'SP')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (5, 2, 'PR')",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG, CNPJ_CPF_PROPRIETARIO, "
                 "IE_RG_PROPRIETARIO, NOME_PROPRIETARIO, TIPO_PROPRIETARIO) VALUES (800, 1, "
                 "'Tração', 'ABC1D23', 'SP', 8000, 0, '123.456.789-09', 'MG123', 'JOSE DONO', "
                 "'TAC - Agregado')",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (800, 2, 'Reboque', 'DEF1234', "
                 "'PR', 5000, 12500.5)",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (801, 9, 'Tração', 'XYZ9876', "
                 "'SC', 7000, 0)",
                 "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
                 "(30, 800, 'JOSE MOTORISTA', '123.456.789-09')",
             }) {
            executa(sql);
        }
        // The company's own authorised CT-e, unloaded in Curitiba.
        cte(55, 4106902, 1000.0, 250.0);
        cte(56, 0, 300.0, 40.0);
        empresa("SERIE_MDFE = 7, AMBIENTE_MDFE = 'Homologação', CERTIFICADO_DIGITAL_MDFE = '" +
                ambiente_->serie_empresa + "'");
        numero_documento = 0;
        serie_documento.clear();
        zx::registra_telas_transporte();
        mensagens();
    }
    void TearDown() override {
        d_.reset();
        j_.reset();
        numero_documento = 0;
        serie_documento.clear();
        codigo_retorno = 0;
        GeraCteTest::TearDown();
    }

    void cte(int numero, int cidade, double valor, double peso) {
        const QString chave = chaveMdfeTeste(QStringLiteral("57"), kCnpjEmpresaMdfe, numero);
        executa(QStringLiteral(
                    "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, "
                    "STATUS, DESTINATARIO, CIDADE_DESTINATARIO, NOME_CIDADE_DESTINATARIO, "
                    "TOTAL_NOTA_FISCAL, FRETE_PESO, TOTAL, IDENTIFICACAO_ARQUIVO_XML_CTE) VALUES "
                    "(1, 1, %1, '2026-12-01', 'CTE Autorizada', 802, %2, %3, %4, %5, 10, '%6')")
                    .arg(numero)
                    .arg(cidade > 0 ? QString::number(cidade) : QStringLiteral("NULL"))
                    .arg(cidade > 0 ? QStringLiteral("'CURITIBA'") : QStringLiteral("NULL"))
                    .arg(valor)
                    .arg(peso)
                    .arg(chave + QStringLiteral("-cte.xml"))
                    .toStdString());
    }
    static QString chaveCte(int numero) {
        return chaveMdfeTeste(QStringLiteral("57"), kCnpjEmpresaMdfe, numero);
    }

    Driver& abre() {
        d_.reset();
        j_.reset();
        std::unique_ptr<QDialog> t = criaTela(kTelaMdfeTeste);
        j_.reset(dynamic_cast<Tfrmmov_manifesto_documento_fiscal*>(t.release()));
        EXPECT_NE(j_, nullptr);
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        d_ = std::make_unique<Driver>(j_.get());
        return *d_;
    }
    QString coluna(const char* nome) {
        const db::Field& f = j_->cabecalho().fieldByName(nome);
        return f.isNull() ? QString() : f.asString();
    }
    double valor(const char* nome) {
        const db::Field& f = j_->cabecalho().fieldByName(nome);
        return f.isNull() ? 0.0 : f.asFloat();
    }
    void escolhe(const QString& lista, const QString& texto) {
        auto* c = d_->controle<QComboBox>(lista);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        d_->foca(lista);
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        QCoreApplication::processEvents();
    }
    // Route and tractor typed: what entering a grid asks of the header.
    void cabecalhoValido() {
        d_->digita(QStringLiteral("edtrota"), QStringLiteral("5"));
        d_->digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
        d_->foca(QStringLiteral("edttomador"));
        escolhe(QStringLiteral("cbunidade_medida_carga"), QStringLiteral("KG"));
    }
    QTableView* grade(const char* nome) {
        return d_->controle<QTableView>(QString::fromLatin1(nome));
    }
    void entraGrade(const char* nome) {
        QApplication::setActiveWindow(j_.get());
        j_->focaCampo(QString::fromLatin1(nome));
        QCoreApplication::processEvents();
    }
    static void teclas(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    static void enter(int vezes = 1) {
        for (int i = 0; i < vezes; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    // A key typed into the documents grid's current row; Enter to the city, Enter posts.
    void documento(const QString& chave) {
        entraGrade("dbdocumentos");
        teclas(chave);
        enter(2);
    }
    void condutor(int codigo) {
        entraGrade("dbcondutores");
        TelaSubstituta consulta(QStringLiteral("frmcons_condutor_veiculo"), codigo);
        d_->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    void cidade(int codigo) {
        entraGrade("dbcidades");
        TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), codigo);
        d_->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    QStringList grava(std::deque<bool> respostas = {}) {
        messages().answers = std::move(respostas);
        d_->foca(QStringLiteral("btngravar"));
        d_->tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        return mensagens();
    }
    QStringList manifestos() {
        return linhas(QStringLiteral(
            "SELECT SERIE, NUMERO, STATUS, TRANSPORTADORA, VEICULO_TRACAO, VALOR_TOTAL_MERCADORIA, "
            "PESO_TOTAL_MERCADORIA FROM MOV_MANIFESTO_DOC_ELETRONICO ORDER BY SERIE, NUMERO"));
    }
    QStringList itens() {
        return linhas(QStringLiteral(
            "SELECT 'D', NUMERO, SEQ, SERIE_CTE, NUMERO_CTE, CIDADE_DESCARREGAMENTO FROM "
            "MOV_IT_MANIFESTO_DOCUMENTO UNION ALL SELECT 'C', NUMERO, SEQ, CONDUTOR, NULL, NULL "
            "FROM MOV_IT_MANIFESTO_CONDUTOR UNION ALL SELECT 'L', NUMERO, SEQ, CIDADE, NULL, NULL "
            "FROM MOV_IT_MANIFESTO_CI_CARREGA ORDER BY 1, 2, 3"));
    }
    void manifesto(int numero, const char* status) {
        executa(
            "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, CODIGO_NUMERICO, "
            "EMISSAO, HORA, STATUS, ROTA, UNIDADE_MEDIDA_CARGA, TIPO_DOCUMENTO, "
            "MODALIDADE_TRANSPORTE, FORMA_EMISSAO, TRANSPORTADORA, VEICULO_TRACAO, "
            "VALOR_TOTAL_MERCADORIA, PESO_TOTAL_MERCADORIA) VALUES (1, 7, " +
            std::to_string(numero) + ", 4321, '2026-12-01', '08:00', '" + status +
            "', 5, 'KG', 'CTe', 'Rodoviário', 'Normal', 800, 1, 1000, 250)");
        executa(
            "INSERT INTO MOV_IT_MANIFESTO_DOCUMENTO (EMPRESA, SERIE, NUMERO, SEQ, "
            "IDENTIFICACAO_ARQUIVO_XML, SERIE_CTE, NUMERO_CTE, CIDADE_DESCARREGAMENTO, "
            "NOME_CIDADE_DESCARREGAMENTO) VALUES (1, 7, " +
            std::to_string(numero) + ", 1, '" + chaveCte(55).toStdString() +
            "', 1, 55, 4106902, 'CURITIBA')");
        executa(
            "INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, SEQ, CIDADE) "
            "VALUES (1, 7, " +
            std::to_string(numero) + ", 1, 3550308)");
    }

    std::unique_ptr<Tfrmmov_manifesto_documento_fiscal> j_;
    std::unique_ptr<Driver> d_;
};

// A new manifest from the menu: the company's series (0 with none set), the highest number
// plus 1 with a gap kept, and the defaults of a new manifest.
TEST_F(ManifestoDocumentoFiscalTest, NewManifestSeriesNumberAndDefaults) {
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        manifesto(n, "MDFE Pendente");
    }
    // A number another window left behind (a CT-e just saved) is not a manifest handed over.
    numero_documento = 10;
    Driver& d = abre();
    numero_documento = 0;
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("11"));
    EXPECT_EQ(coluna("SERIE"), QStringLiteral("7"));
    EXPECT_EQ(coluna("STATUS"), QStringLiteral("MDFE Pendente"));
    EXPECT_EQ(j_->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(coluna("HORA").size(), 5);
    EXPECT_EQ(coluna("FORMA_EMISSAO"), QStringLiteral("Normal"));
    EXPECT_EQ(coluna("TIPO_DOCUMENTO"), QStringLiteral("CTe"));
    EXPECT_EQ(coluna("MODALIDADE_TRANSPORTE"), QStringLiteral("Rodoviário"));
    EXPECT_EQ(coluna("TRANSPORTADORA"), QStringLiteral("800"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")),
              QStringLiteral("TRANSPORTES PROPRIOS LTDA"));
    const int codigo = j_->cabecalho().fieldByName("CODIGO_NUMERICO").asInteger();
    EXPECT_GE(codigo, 1);
    EXPECT_LE(codigo, 99999999);
    EXPECT_EQ(j_->proximo_numero(), 11);

    // The gap: number 5 typed is kept for the new manifest.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edttransportadora"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));

    executa("UPDATE CAD_EMPRESA SET SERIE_MDFE = NULL WHERE CADASTRO = 1");
    carrega_dados_sessao();
    abre();
    EXPECT_EQ(coluna("SERIE"), QStringLiteral("0"));
    EXPECT_EQ(d_->texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
}

// The carrier's vehicles: a trailer of type "Tração" refused; the tractor typed takes plate,
// state and tare only, picked from the lookup its owner and the carrier's RNTRC as well; a
// trailer its capacity.
TEST_F(ManifestoDocumentoFiscalTest, VehiclesOfTheCarrier) {
    Driver& d = abre();
    d.digita(QStringLiteral("edtveiculo_reboque_01"), QStringLiteral("1"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Veículo Selecionado é do Tipo Tração. Verifique...")});
    EXPECT_EQ(coluna("VEICULO_REBOQUE_01"), QString());
    EXPECT_EQ(coluna("PLACA_VEICULO_REBOQUE_01"), QString());

    d.digita(QStringLiteral("edtveiculo_reboque_01"), QStringLiteral("2"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(coluna("PLACA_VEICULO_REBOQUE_01"), QStringLiteral("DEF1234"));
    EXPECT_DOUBLE_EQ(valor("CAPACIDADE_KG_REBOQUE_01"), 12500.5);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_veiculo_reboque_01")),
              QStringLiteral("REBOQUE - DEF1234"));

    d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(coluna("PLACA_VEICULO_TRACAO"), QStringLiteral("ABC1D23"));
    EXPECT_EQ(coluna("ESTADO_PLACA_VEICULO_TRACAO"), QStringLiteral("SP"));
    EXPECT_EQ(coluna("TARA_VEICULO_TRACAO"), QStringLiteral("8000"));
    EXPECT_EQ(coluna("VEICULO_RNTRC"), QString());
    EXPECT_EQ(coluna("VEICULO_NOME_PROPRIETARIO"), QString());

    {
        TelaSubstituta consulta(QStringLiteral("frmcons_veiculo_transportadora"), 1);
        d.clica(QStringLiteral("sbveiculo_tracao"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(coluna("VEICULO_TRACAO"), QStringLiteral("1"));
    EXPECT_EQ(coluna("VEICULO_RNTRC"), QStringLiteral("12345678"));
    EXPECT_EQ(coluna("VEICULO_CNPJ_CPF_PROPRIETARIO"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(coluna("VEICULO_IE_RG_PROPRIETARIO"), QStringLiteral("MG123"));
    EXPECT_EQ(coluna("VEICULO_NOME_PROPRIETARIO"), QStringLiteral("JOSE DONO"));
    EXPECT_EQ(coluna("VEICULO_TIPO_PROPRIETARIO"), QStringLiteral("TAC - Agregado"));
    EXPECT_EQ(mensagens(), QStringList());
}

// A vehicle is registered on its carrier's record: F3 in a vehicle field, and "Novo" in the
// vehicle lookup, open the person registration on the manifest's carrier with its "Veículos"
// page in front; then the manifest's own title and rights are in force again.
TEST_F(ManifestoDocumentoFiscalTest, VehiclesAreRegisteredOnTheCarriersRecord) {
    const catalogos::Membro pessoa = pessoa::membro_pessoa();
    registerScreen(pessoa.cadastro.tela, pessoa.cadastro.titulo, pessoa.fabrica_cadastro);
    struct Retira {
        ~Retira() { unregisterScreen(QStringLiteral("frmcad_pessoa")); }
    } retira;
    Driver& d = abre();
    ASSERT_EQ(coluna("TRANSPORTADORA"), QStringLiteral("800"));
    const auto naTransportadora = [](Driver& p) {
        EXPECT_EQ(p.texto(QStringLiteral("edtcadastro")), QStringLiteral("800"));
        EXPECT_EQ(p.texto(QStringLiteral("edtnome")), QStringLiteral("TRANSPORTES PROPRIOS LTDA"));
        EXPECT_TRUE(p.visivel(QStringLiteral("dbgveiculos")));
        p.janela()->close();
    };
    for (const char* campo : {"edtveiculo_tracao", "edtveiculo_reboque_01"}) {
        SCOPED_TRACE(campo);
        d.foca(QString::fromLatin1(campo));
        EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F3); }, {naTransportadora}),
                  QStringList{QStringLiteral("frmcad_pessoa")});
        EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    }
    d.foca(QStringLiteral("edtveiculo_tracao"));
    const auto novo = [](Driver& c) {
        EXPECT_TRUE(c.visivel(QStringLiteral("btnnovo")));
        c.clica(QStringLiteral("btnnovo"));
    };
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F4); }, {novo, naTransportadora}),
              (QStringList{QStringLiteral("frmcons_veiculo_transportadora"), QStringLiteral("frmcad_pessoa")}));
    EXPECT_FALSE(mostra_botao_novo_consulta);
    EXPECT_EQ(coluna("VEICULO_TRACAO"), QString());
    EXPECT_EQ(titulo_tela_atual, j_->windowTitle());
    EXPECT_EQ(mensagens(), QStringList());
}

// F3 on a vehicle field of a manifest whose carrier is not ticked as one asks to tick it: Sim
// opens the carrier ticked, on its "Veículos" page; Não opens nothing. With no carrier it says
// so and opens nothing.
TEST_F(ManifestoDocumentoFiscalTest, VehiclesOfACarrierNotYetTickedAsOne) {
    const catalogos::Membro pessoa = pessoa::membro_pessoa();
    registerScreen(pessoa.cadastro.tela, pessoa.cadastro.titulo, pessoa.fabrica_cadastro);
    struct Retira {
        ~Retira() { unregisterScreen(QStringLiteral("frmcad_pessoa")); }
    } retira;
    executa("UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '1' WHERE CADASTRO = 800");
    const QString pergunta = QStringLiteral(
        "Confirmação: A Pessoa TRANSPORTES PROPRIOS LTDA não está marcada como Transportadora.\rDesejas "
        "marcá-la como Transportadora para cadastrar os seus Veículos ?");
    Driver& d = abre();
    ASSERT_EQ(coluna("TRANSPORTADORA"), QStringLiteral("800"));
    d.foca(QStringLiteral("edtveiculo_tracao"));
    messages().answers = {false};
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F3); }, {}), QStringList());
    EXPECT_EQ(mensagens(), QStringList{pergunta});

    bool marcada = false, veiculos = false;
    QString cadastro;
    messages().answers = {true};
    const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F3); }, {[&](Driver& p) {
        cadastro = p.texto(QStringLiteral("edtcadastro"));
        auto* caixa = p.controle<QCheckBox>(QStringLiteral("cbtipo_transportadora"));
        marcada = caixa && caixa->isChecked();
        veiculos = p.visivel(QStringLiteral("dbgveiculos"));
        messages().answers = {true};
        p.janela()->close();
    }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_pessoa")});
    EXPECT_EQ(cadastro, QStringLiteral("800"));
    EXPECT_TRUE(marcada);
    EXPECT_TRUE(veiculos);
    EXPECT_EQ(mensagens().value(0), pergunta);
    EXPECT_EQ(titulo_tela_atual, j_->windowTitle());

    // No person with the company's CNPJ: a new manifest has no carrier.
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = NULL WHERE CADASTRO = 800");
    Driver& n = abre();
    ASSERT_EQ(coluna("TRANSPORTADORA"), QString());
    n.foca(QStringLiteral("edtveiculo_reboque_01"));
    EXPECT_EQ(comJanelas([&] { n.tecla(Qt::Key_F3); }, {}), QStringList());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Transportadora não Informada. Informe a Transportadora para cadastrar os "
                               "seus Veículos. Verifique...")});
}

// "Gravar" asks in order for the weight, the documents, the drivers and the loading cities; the
// documents typed by key fill series, number, city and the totals; then the manifest is stored
// with its three lists.
TEST_F(ManifestoDocumentoFiscalTest, SaveChecksInOrderThenStoresTheThreeLists) {
    Driver& d = abre();
    cabecalhoValido();
    EXPECT_EQ(grava(), QStringList{QStringLiteral(
                           "Atenção: Peso Total das Mercadorias não Informado. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtpeso_total_mercadoria"));
    d.digita(QStringLiteral("edtpeso_total_mercadoria"), QStringLiteral("10"));
    d.digita(QStringLiteral("edtvalor_total_mercadoria"), QStringLiteral("20"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(grava(), QStringList{QStringLiteral(
                           "Atenção: Documentos Fiscais do Manifesto não Informado ou Inválido. "
                           "Verifique...")});

    documento(chaveCte(55));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 3).value(0), QStringLiteral("1"));
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 4).value(0), QStringLiteral("55"));
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 5).value(0), QStringLiteral("4106902"));
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 6).value(0), QStringLiteral("CURITIBA"));
    // The value typed stays as typed; the document's weight adds to the weight.
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 20.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 260.0);

    EXPECT_EQ(grava(), QStringList{QStringLiteral(
                           "Atenção: Condutores do Manifesto não Informado ou Inválido. "
                           "Verifique...")});
    condutor(30);
    EXPECT_EQ(textosColuna(grade("dbcondutores"), 1).value(0), QStringLiteral("JOSE MOTORISTA"));
    EXPECT_EQ(grava(), QStringList{QStringLiteral(
                           "Atenção: Cidades de Carregamento não Informado ou Inválido. "
                           "Verifique...")});
    cidade(3550308);
    EXPECT_EQ(textosColuna(grade("dbcidades"), 2).value(0), QStringLiteral("SP"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaGeracaoMdfe});
    EXPECT_EQ(manifestos(), QStringList{QStringLiteral("7|1|MDFE Pendente|800|1|20|260")});
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("C|1|1|30|<null>|<null>"),
                                    QStringLiteral("D|1|1|1|55|4106902"),
                                    QStringLiteral("L|1|1|3550308|<null>|<null>")}));
}

// A driver's and a loading city's code typed in their grids is read as their lookups read it
// and stored; a code that names none is said and emptied.
TEST_F(ManifestoDocumentoFiscalTest, DriverAndLoadingCityTypedByTheirCodes) {
    Driver& d = abre();
    cabecalhoValido();
    d.digita(QStringLiteral("edtpeso_total_mercadoria"), QStringLiteral("10"));
    d.digita(QStringLiteral("edtvalor_total_mercadoria"), QStringLiteral("20"));
    d.foca(QStringLiteral("edttomador"));
    documento(chaveCte(55));
    EXPECT_EQ(mensagens(), QStringList());

    entraGrade("dbcondutores");
    teclas(QStringLiteral("99"));
    enter();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Condutor 99 não Cadastrado. Verifique...")});
    EXPECT_EQ(textosColuna(grade("dbcondutores"), 0).value(0), QString());
    entraGrade("dbcondutores");
    teclas(QStringLiteral("30"));
    enter();
    EXPECT_EQ(textosColuna(grade("dbcondutores"), 1).value(0), QStringLiteral("JOSE MOTORISTA"));
    EXPECT_EQ(textosColuna(grade("dbcondutores"), 2).value(0), QStringLiteral("123.456.789-09"));

    entraGrade("dbcidades");
    teclas(QStringLiteral("12"));
    enter();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Cidade 12 não Cadastrada. Verifique...")});
    // The second city typed and left as it is for "Gravar": kept all the same.
    entraGrade("dbcidades");
    teclas(QStringLiteral("3550308"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaGeracaoMdfe});
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("C|1|1|30|<null>|<null>"),
                                    QStringLiteral("D|1|1|1|55|4106902"),
                                    QStringLiteral("L|1|1|3550308|<null>|<null>")}));
}

// Keys typed: an NF-e in a CT-e manifest refused; the same CT-e twice refused; a deleted row
// takes back what it added; a CT-e without a recipient city asks for the city at the post, and
// an unknown city is refused.
TEST_F(ManifestoDocumentoFiscalTest, DocumentKeysKindRepeatsDeletionAndCity) {
    Driver& d = abre();
    cabecalhoValido();
    documento(chaveMdfeTeste(QStringLiteral("55"), kOutroCnpjMdfe, 77));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Não é possível informar NFe em um Manifesto que já "
                               "contenha um CTe. Verifique...")});
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 0.0);

    documento(chaveCte(55));
    EXPECT_EQ(mensagens(), QStringList());
    documento(chaveCte(55));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Documento Fiscal já Informado neste Manifesto. Verifique...")});
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 1000.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 250.0);

    // The CT-e without a recipient city: posted only once a city is given.
    entraGrade("dbdocumentos");
    teclas(chaveCte(56));
    enter(2);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Cidade de descarregamento não informada. Verifique...")});
    teclas(QStringLiteral("9999999"));
    enter();
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Atenção: Cidade de descarregamento inválida. Verifique...")});
    teclas(QStringLiteral("3550308"));
    enter();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 1300.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 290.0);

    // The first row deleted takes back its value and weight.
    auto* g = grade("dbdocumentos");
    QApplication::setActiveWindow(j_.get());
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentIndex(g->model()->index(0, 0));
    QCoreApplication::processEvents();
    if (j_->registro().detalhe(0).state() == db::ClientDataSet::State::Insert) {
        j_->registro().detalhe(0).cancel();
    }
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Confirma a exclusão permanente do Item do Manifesto ?")});
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 300.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 40.0);
}

// A stored manifest opened for change: a driver added alone is saved; a generated manifest
// cannot be deleted; a pending one goes with its three lists.
TEST_F(ManifestoDocumentoFiscalTest, StoredManifestDriverAloneAndDeletion) {
    manifesto(3, "MDFE Pendente");
    manifesto(4, "MDFE Gerado");
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    d.clica(QStringLiteral("btnalterar"));
    condutor(30);
    EXPECT_EQ(grava({false}), QStringList{kPerguntaGeracaoMdfe});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, CONDUTOR FROM MOV_IT_MANIFESTO_CONDUTOR")),
              QStringList{QStringLiteral("3|1|30")});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    d.foca(QStringLiteral("edttransportadora"));
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não é possível excluir MDF-e com o status \"MDFE Gerado\"")});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas realmente excluir este MDF-e?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_MANIFESTO_DOC_ELETRONICO ORDER BY 1")),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO FROM MOV_IT_MANIFESTO_CONDUTOR UNION ALL SELECT NUMERO FROM "
                  "MOV_IT_MANIFESTO_CI_CARREGA WHERE NUMERO = 3 UNION ALL SELECT NUMERO FROM "
                  "MOV_IT_MANIFESTO_DOCUMENTO WHERE NUMERO = 3")),
              QStringList());
}

// Changing the carrier keeps the vehicle codes; the database refuses at the save a tractor that
// is not the new carrier's, and nothing is stored.
TEST_F(ManifestoDocumentoFiscalTest, AnotherCarriersVehicleRefusedByTheDatabase) {
    Driver& d = abre();
    cabecalhoValido();
    documento(chaveCte(55));
    condutor(30);
    cidade(3550308);
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("801"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(coluna("VEICULO_TRACAO"), QStringLiteral("1"));
    EXPECT_EQ(grava(), QStringList{QStringLiteral(
                           "Atenção: Não foi Possível Gravar o Registro de "
                           "MOV_MANIFESTO_DOC_ELETRONICO: TRANSPORTADORA = 801, VEICULO_TRACAO = 1 "
                           "não Consta no Cadastro de CAD_VEICULO_TRANSPORTADORA. Verifique...")});
    EXPECT_EQ(manifestos(), QStringList());
    EXPECT_EQ(itens(), QStringList());
}

// The save offers the file: "Sim" generates the stored manifest ("MDFE Gerado", its 44-digit key
// and "-mdfe.xml", the first batch); a generated manifest changed is asked whether to generate
// again.
TEST_F(ManifestoDocumentoFiscalTest, SaveOffersTheFileThenAsksToGenerateAgain) {
    Driver& d = abre();
    cabecalhoValido();
    escolhe(QStringLiteral("cbuf_final_descarregamento"), QStringLiteral("PR"));
    documento(chaveCte(55));
    condutor(30);
    cidade(3550308);
    const QStringList ditas = grava({true});
    ASSERT_EQ(ditas.size(), 2) << ditas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ditas.at(0), kPerguntaGeracaoMdfe);
    EXPECT_TRUE(ditas.at(1).endsWith(QStringLiteral(": Arquivo XML Gerado com Sucesso.")))
        << ditas.at(1).toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT STATUS, NUMERO_LOTE, CHAR_LENGTH(IDENTIFICACAO_ARQUIVO_XML), "
            "SUBSTRING(IDENTIFICACAO_ARQUIVO_XML FROM 45) FROM MOV_MANIFESTO_DOC_ELETRONICO")),
        QStringList{QStringLiteral("MDFE Gerado|1|53|-mdfe.xml")});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edttransportadora"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(grava({false}),
              QStringList{QStringLiteral(
                  "Confirmação: O Manifesto já se Encontra com o Arquivo XML Gerado. Desejas "
                  "Gerar o Arquivo XML Novamente ?")});
}

// A CT-e picked from the lookup comes as its key in eleven groups; series, number, city and the
// totals follow when the row is posted.
TEST_F(ManifestoDocumentoFiscalTest, KeyPickedFromTheCteLookupIsCompletedWhenPosted) {
    abre();
    cabecalhoValido();
    entraGrade("dbdocumentos");
    {
        // The lookup hands back company and series beside the number it answers.
        empresa_retorno = 1;
        serie_documento = QStringLiteral("1");
        TelaSubstituta consulta(QStringLiteral("frmcons_conhecimento_transporte"), 55);
        d_->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    const QString agrupada = QString::fromStdString(chave_agrupada(chaveCte(55).toStdString()));
    EXPECT_EQ(agrupada.size(), 54);
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 0).value(0), agrupada);
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 4).value(0), QString());
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 0.0);
    QApplication::setActiveWindow(j_.get());
    grade("dbdocumentos")->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    enter(2);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 3).value(0), QStringLiteral("1"));
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 4).value(0), QStringLiteral("55"));
    EXPECT_EQ(textosColuna(grade("dbdocumentos"), 5).value(0), QStringLiteral("4106902"));
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 1000.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 250.0);
}

// An NF-e manifest: its columns shown, a CT-e key refused, an invoice's key bringing the
// customer's city, its value and its gross weight.
TEST_F(ManifestoDocumentoFiscalTest, NfeManifestColumnsAndInvoiceKey) {
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, CLIENTE, "
        "CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, TOTAL_NOTA, PESO_BRUTO) VALUES (1, 1, 321, 'NF', "
        "802, 4106902, 'CURITIBA', 480.75, 33.5)");
    abre();
    cabecalhoValido();
    auto* g = grade("dbdocumentos");
    EXPECT_TRUE(g->isColumnHidden(1));
    EXPECT_FALSE(g->isColumnHidden(3));
    escolhe(QStringLiteral("cbtipo_documento"), QStringLiteral("NFe"));
    EXPECT_FALSE(g->isColumnHidden(1));
    EXPECT_FALSE(g->isColumnHidden(2));
    EXPECT_TRUE(g->isColumnHidden(3));
    EXPECT_TRUE(g->isColumnHidden(4));

    documento(chaveCte(55));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Não é possível informar CTe em um Manifesto que "
                                         "já contenha uma NFe. Verifique...")});
    documento(chaveMdfeTeste(QStringLiteral("55"), kCnpjEmpresaMdfe, 321));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(textosColuna(g, 1).value(0), QStringLiteral("1"));
    EXPECT_EQ(textosColuna(g, 2).value(0), QStringLiteral("321"));
    EXPECT_EQ(textosColuna(g, 5).value(0), QStringLiteral("4106902"));
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 480.75);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 33.5);
}

// Another workstation holding a stored manifest: "Alterar" gets the database's error with nothing
// pending and the manifest still shown; once free, the window holds it while it is changed.
TEST_F(ManifestoDocumentoFiscalTest, AnotherWorkstationHoldingTheManifest) {
    manifesto(3, "MDFE Pendente");
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));

    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    const forms::TravaRegistro::Chaves chave{
        {"EMPRESA", db::Value(1)}, {"SERIE", db::Value(7)}, {"NUMERO", db::Value(3)}};
    trava.trava("MOV_MANIFESTO_DOC_ELETRONICO", chave);
    // (the window's error handler shows it; here it reaches the test)
    EXPECT_THROW(d.clica(QStringLiteral("btnalterar")), db::Error);
    EXPECT_EQ(j_->cabecalho().changeCount(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(j_->registro().detalhe(i).changeCount(), 0) << i;
    }
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    trava.libera();

    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_THROW(trava.trava("MOV_MANIFESTO_DOC_ELETRONICO", chave), db::Error);
    mensagens();
}

// The authorisation tab by status, with the key for an authorised manifest and the
// cancellation for a cancelled one; an authorised manifest is not opened for change.
TEST_F(ManifestoDocumentoFiscalTest, AuthorisationTabAndAuthorisedManifestNotChanged) {
    manifesto(3, "MDFE Autorizado");
    manifesto(4, "MDFE Cancelado");
    const std::string chave = chaveCte(99).toStdString();
    executa("UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET IDENTIFICACAO_ARQUIVO_XML = '" + chave +
            "-mdfe.xml', PROTOCOLO_ENVIO = '135260000000001', PROTOCOLO_CANCELAMENTO = "
            "'135260000000002', MOTIVO_CANCELAMENTO = 'EMITIDO POR ENGANO'");
    Driver& d = abre();
    auto* abas = d.controle<QTabWidget>(QStringLiteral("pgitens"));
    const int autorizacao = abas->indexOf(d.controle<QWidget>(QStringLiteral("tsautorizacao")));
    EXPECT_FALSE(abas->isTabVisible(autorizacao));

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));
    EXPECT_TRUE(abas->isTabVisible(autorizacao));
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso")), QString::fromStdString(chave));
    EXPECT_TRUE(d.controle<QWidget>(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
    EXPECT_TRUE(j_->rotulo(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Manifesto se encontra MDFE Autorizado. Impossível "
                               "Alterar o Registro")});
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    d.foca(QStringLiteral("edttransportadora"));
    EXPECT_TRUE(abas->isTabVisible(autorizacao));
    EXPECT_FALSE(d.controle<QWidget>(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
    EXPECT_FALSE(j_->rotulo(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
}

// The rights are checked when the window first shows and "Gravar" follows the right to save;
// after the product lookup (F2) and the registrations of drivers and cities (F3 in their grids)
// the window's own title and rights are in force again.
TEST_F(ManifestoDocumentoFiscalTest, RightsAndRegistrationsFromTheGrids) {
    confereDireitosAoMostrar(kTelaMdfeTeste, [] { return criaTela(kTelaMdfeTeste); });
    confereGravarSegueDireito(kTelaMdfeTeste, [] { return criaTela(kTelaMdfeTeste); });
    direitos(kTelaMdfeTeste, true, true, false);
    abre();
    cabecalhoValido();
    confereTelaAposFilho(*j_, kTelaMdfeTeste, Qt::Key_F2,
                         QStringLiteral("frmcons_produto_individual"));
    for (const auto& [grade, cadastro] :
         {std::pair{"dbcondutores", "frmcad_condutor_veiculo"}, {"dbcidades", "frmcad_cidade"}}) {
        entraGrade(grade);
        auto* g = this->grade(grade);
        g->setCurrentIndex(g->model()->index(0, 0));
        confereTelaAposFilho(*j_, kTelaMdfeTeste, Qt::Key_F3, QString::fromLatin1(cadastro));
    }
}

// Remarks typed in capitals; Enter in "Número CIOT" goes on to the drivers' grid, and Enter on an
// empty driver row to the loading cities.
TEST_F(ManifestoDocumentoFiscalTest, RemarksInCapitalsAndEnterThroughTheTabs) {
    Driver& d = abre();
    cabecalhoValido();
    j_->focaCampo(QStringLiteral("mmobservacao"));
    teclas(QStringLiteral("carga fragil"));
    d.foca(QStringLiteral("edttomador"));
    EXPECT_EQ(coluna("OBSERVACAO"), QStringLiteral("CARGA FRAGIL"));

    j_->focaCampo(QStringLiteral("edtnumero_ciot"));
    teclas(QStringLiteral("123456789012"));
    enter();
    EXPECT_EQ(coluna("NUMERO_CIOT"), QStringLiteral("123456789012"));
    EXPECT_EQ(d.focado(), QStringLiteral("dbcondutores"));
    enter();
    EXPECT_EQ(d.focado(), QStringLiteral("dbcidades"));
    EXPECT_EQ(mensagens(), QStringList());
}

// Enter on a driver or loading city without a name leaves the grid only on its last row; a row
// further up whose driver or city has lost its name is passed like any other.
TEST_F(ManifestoDocumentoFiscalTest, EnterOnANamelessRowLeavesTheGridOnlyFromTheLast) {
    manifesto(3, "MDFE Pendente");
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3500105, NULL, 'SP')");
    executa("UPDATE MOV_IT_MANIFESTO_CI_CARREGA SET CIDADE = 3500105 WHERE NUMERO = 3");
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, SEQ, CIDADE) VALUES (1, "
        "7, 3, 2, 3550308)");
    // Driver 31 is no longer registered.
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, SEQ, CONDUTOR) VALUES (1, "
        "7, 3, 1, 31)");
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, SEQ, CONDUTOR) VALUES (1, "
        "7, 3, 2, 30)");
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));
    d.clica(QStringLiteral("btnalterar"));
    const struct {
        const char* grade;
        const char* depois;  // where Enter on the new last row goes
    } casos[] = {{"dbcondutores", "dbcidades"}, {"dbcidades", "cbtipo_responsavel_seguro"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grade);
        entraGrade(c.grade);
        QTableView* t = grade(c.grade);
        t->setCurrentIndex(t->model()->index(0, 0));
        QCoreApplication::processEvents();
        enter();
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.grade));
        // The row appended below the stored ones is the last: Enter leaves from it.
        entraGrade(c.grade);
        t->setCurrentIndex(t->model()->index(t->model()->rowCount() - 1, 0));
        QCoreApplication::processEvents();
        if (t->model()->rowCount() == 2) {
            QTest::keyClick(t, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        enter();
        EXPECT_EQ(t->model()->rowCount(), 3);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.depois));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// A stored document row deleted takes back what its document adds; the manifest is saved so.
TEST_F(ManifestoDocumentoFiscalTest, StoredDocumentDeletedTakesBackItsAmounts) {
    manifesto(3, "MDFE Pendente");
    executa(
        "UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET VALOR_TOTAL_MERCADORIA = 1500, "
        "PESO_TOTAL_MERCADORIA = 300");
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edttransportadora"));
    d.clica(QStringLiteral("btnalterar"));
    entraGrade("dbdocumentos");
    db::ClientDataSet& docs = j_->registro().detalhe(0);
    if (docs.state() == db::ClientDataSet::State::Insert) {
        docs.cancel();
    }
    auto* g = grade("dbdocumentos");
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Confirma a exclusão permanente do Item do Manifesto ?")});
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), 500.0);
    EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), 50.0);
}

// The access key's numeric code as stored: never the number the manifest is stored under
// (which another workstation may have moved on meanwhile) nor a code the authority forbids; a
// code that is allowed stays as drawn.
TEST_F(ManifestoDocumentoFiscalTest, TheStoredNumericCodeIsNeverTheManifestsNumberNorAForbiddenCode) {
    const struct {
        int codigo;
        bool outroAntes;  // manifest 1 stored meanwhile: this one is saved as 2
        bool mantido;
    } casos[] = {
        {1, false, false}, {2, true, false}, {11111111, false, false}, {12345678, false, false}, {4711, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        for (const char* tabela : {"MOV_IT_MANIFESTO_DOCUMENTO", "MOV_IT_MANIFESTO_CONDUTOR", "MOV_IT_MANIFESTO_CI_CARREGA",
                                   "MOV_MANIFESTO_DOC_ELETRONICO"}) {
            executa(std::string("DELETE FROM ") + tabela);
        }
        Driver& d = abre();
        ASSERT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        EXPECT_TRUE(fiscal::CodigoNumericoPermitido(j_->cabecalho().fieldByName("CODIGO_NUMERICO").asInteger(), 1));
        cabecalhoValido();
        documento(chaveCte(55));
        condutor(30);
        cidade(3550308);
        db::ClientDataSet& c = j_->cabecalho();
        if (c.state() == db::ClientDataSet::State::Browse) {
            c.edit();
        }
        c.fieldByName("CODIGO_NUMERICO").setValue(caso.codigo);  // as if the draw had given it
        if (caso.outroAntes) {
            executa(
                "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, CODIGO_NUMERICO, EMISSAO, HORA, "
                "STATUS, ROTA, UNIDADE_MEDIDA_CARGA, TIPO_DOCUMENTO, MODALIDADE_TRANSPORTE, FORMA_EMISSAO, "
                "TRANSPORTADORA, VEICULO_TRACAO) VALUES (1, 7, 1, 4321, '2026-12-01', '08:00', 'MDFE Pendente', 5, "
                "'KG', 'CTe', 'Rodoviário', 'Normal', 800, 1)");
        }
        EXPECT_EQ(grava({false}), QStringList{kPerguntaGeracaoMdfe});
        const int numero = caso.outroAntes ? 2 : 1;
        const QStringList r = linhas(
            QStringLiteral("SELECT CODIGO_NUMERICO FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = ") +
            QString::number(numero));
        ASSERT_EQ(r.size(), 1);
        const int guardado = r.front().toInt();
        EXPECT_TRUE(fiscal::CodigoNumericoPermitido(guardado, numero)) << guardado;
        EXPECT_EQ(guardado == caso.codigo, caso.mantido) << guardado;
    }
}

// A number typed below the next free one (a gap) is the manifest's number when stored; F7 and F8
// in the number step through the stored ones.
TEST_F(ManifestoDocumentoFiscalTest, GapNumberStoredAndStepping) {
    for (int n : {4, 6}) {
        manifesto(n, "MDFE Pendente");
    }
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edttransportadora"));
    cabecalhoValido();
    documento(chaveCte(55));
    condutor(30);
    cidade(3550308);
    EXPECT_EQ(grava({false}), QStringList{kPerguntaGeracaoMdfe});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_MANIFESTO_DOC_ELETRONICO ORDER BY 1")),
              (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edttransportadora"));
    d.foca(QStringLiteral("edtnumero"));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    d.tecla(Qt::Key_F8);
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
}

// A key typed into the documents grid finds its CT-e or NF-e among the company's thousands by its
// series and number, reading none of the others (stored after them: a scan of the table in its
// stored order would meet them first).
TEST_F(ManifestoDocumentoFiscalTest, ATypedKeyFindsItsDocumentWithoutReadingTheOthers) {
    executa(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1000; BEGIN WHILE (N < 4000) DO BEGIN "
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
        "DESTINATARIO, CIDADE_DESTINATARIO, NOME_CIDADE_DESTINATARIO, TOTAL_NOTA_FISCAL, "
        "FRETE_PESO, TOTAL) VALUES (1, 1, :N, '2026-11-01', 'CTE Autorizada', 802, 3550308, "
        "'SAO PAULO', 1, 1, 1); "
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, CLIENTE, "
        "CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, TOTAL_NOTA, PESO_BRUTO) VALUES (1, 1, :N, 'NF', "
        "802, 3550308, 'SAO PAULO', 1, 1); "
        "N = N + 1; END END");
    cte(4321, 4106902, 700.0, 90.0);
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, CLIENTE, "
        "CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, TOTAL_NOTA, PESO_BRUTO) VALUES (1, 1, 4321, 'NF', "
        "802, 4106902, 'CURITIBA', 480.75, 33.5)");
    const struct {
        const char* tipo;
        const char* tabela;
        QString chave;
        double valor, peso;
    } casos[] = {
        {"CTe", "MOV_CONHECIMENTO_TRANSPORTE", chaveCte(4321), 700.0, 90.0},
        {"NFe", "MOV_NOTA_FISCAL_VENDA",
         chaveMdfeTeste(QStringLiteral("55"), kCnpjEmpresaMdfe, 4321), 480.75, 33.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        abre();
        cabecalhoValido();
        escolhe(QStringLiteral("cbtipo_documento"), QString::fromLatin1(c.tipo));
        const long long antes = leituras_tabela(banco(), c.tabela);
        documento(c.chave);
        EXPECT_LT(leituras_tabela(banco(), c.tabela) - antes, 50);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(textosColuna(grade("dbdocumentos"), 5).value(0), QStringLiteral("4106902"));
        EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL_MERCADORIA"), c.valor);
        EXPECT_DOUBLE_EQ(valor("PESO_TOTAL_MERCADORIA"), c.peso);
    }
}

}  // namespace
}  // namespace zx::test
