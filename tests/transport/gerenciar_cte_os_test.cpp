// The CT-e OS management window against the authority simulator: the list of the taker's
// columns in one fixed order, the send that stores the processed document, the print walk
// writing one PDF per authorised CT-e OS, the query, cancellation and voiding of model 67, and
// the mail to the taker, which skips a taker without address and goes on.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>

namespace zx::test {
namespace {

using fiscal::componentes_fiscais;
namespace cte = fiscal::cte;

const QString kTelaGerenciarCteOsTeste =
    QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte_os");
const QString kGradeCteOs = QStringLiteral("dbconhecimento_transporte_os");

// The CT-e OS services of the simulator, as the services file names them.
std::string servicosCteOs(const std::string& base) {
    std::string ini = "[CTeOS_SP_H]\n";
    for (const auto& [servico, caminho] : {std::pair{"CTeStatusServico", "CteStatusServico"},
                                           {"CTeRecepcaoOS", "CteRecepcaoOS"},
                                           {"CTeConsultaProtocolo", "CteConsulta"},
                                           {"CTeInutilizacao", "CteInutilizacao"},
                                           {"RecepcaoEvento", "CteRecepcaoEvento"}}) {
        ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
    }
    // The QR code's address is read from the CT-e section for both models.
    return ini + "[CTe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
}

class GerenciarCTeOsTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3106200, 'BELO "
                 "HORIZONTE', 'MG')",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                 "INCIDE_ICMS, "
                 "TRIBUTO_ICMS) VALUES (1, '5.357.01', 'TRANSPORTE DE PASSAGEIROS', '2', '000')",
                 "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
                 "ALIQUOTA_ICMS) VALUES "
                 "('SP', 'SAO PAULO', 12) MATCHING (ESTADO)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                 "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                 "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, EMAIL, "
                 "ENDERECO, "
                 "NUMERO_ENDERECO, BAIRRO, CEP, CIDADE, CNPJ_CPF, IE_RG, FONE_01) VALUES (610, "
                 "'1', '1', '1', "
                 "'VIACAO PAULISTA LTDA', '2', '1', 'viacao@exemplo.com.br', 'RUA DAS FLORES', "
                 "'10', 'CENTRO', "
                 "'01001-000', 3550308, '22.333.444/0001-81', '110.042.490.114', '(11) 3333-4444')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                 "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                 "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, EMAIL) "
                 "VALUES (611, '1', "
                 "'1', '1', 'CLUBE SEM EMAIL', '2', '1', '  ')",
             }) {
            executa(sql);
        }
        empresa(
            "SERIE_CTE_OS = 3, NUMERO_TAF = '123456789012', NUMERO_REGISTRO_ESTADUAL = NULL, "
            "AMBIENTE_CTE_OS = 'Homologação', CERTIFICADO_DIGITAL_CTE_OS = '" +
            ambiente_->serie_empresa + "'");
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
    }

    void TearDown() override {
        abridor_arquivo_desktop = nullptr;
        sonda_conexao_internet = nullptr;
        arquivo_ca_email.clear();
        envio_email_lote = false;
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        numero_documento = 0;
        serie_documento.clear();
        sim.reset();
        GeraCteTest::TearDown();
    }

    // The simulator on loopback, the CT-e OS component pointed at it.
    void inicia(std::vector<std::string> extras = {}) {
        std::vector<std::string> a{"--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist",
                                   pastaSchemas("cte-3.00")};
        a.insert(a.end(), extras.begin(), extras.end());
        sim = std::make_unique<net::teste::Simulador>(a);
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicosCteOs(sim->Url("/ws/"));
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        carrega_dados_sessao();
        fiscal::configura_componente_cte_os();
        componentes_fiscais().ZxCTeOS.Configuracoes().WebServices().DefineTimeOut(60000);
        QDir().mkpath(obtem_diretorio_temp());
        mensagens();
    }

    // CT-e OS `numero` of series 3 for `tomador`: 12 passengers from São Paulo to Belo Horizonte,
    // 108.75 at 12 % ICMS, stored pending; unless it is to stay pending, generated through the
    // CT-e OS window's save and then put in `status` and batch `lote`. Its key.
    QString conhecimentoOs(int numero, const QString& status, int lote = 1, int tomador = 610) {
        const db::Value nome = db::Value(tomador == 610 ? QStringLiteral("VIACAO PAULISTA LTDA")
                                                        : QStringLiteral("CLUBE SEM EMAIL"));
        insere("MOV_CTE_OS", {{"EMPRESA", 1},
                              {"SERIE", 3},
                              {"NUMERO", numero},
                              {"EMISSAO", QDateTime(QDate::currentDate(), QTime(0, 0))},
                              {"HORA", "10:00"},
                              {"STATUS", "CTE Pendente"},
                              {"FORMA_EMISSAO_CTE", "Normal"},
                              {"TIPO_CTE", "CT-e Normal"},
                              {"TIPO_SERVICO_CTE", "Transporte de Pessoas"},
                              {"NATUREZA_OPERACAO", "5.357.01"},
                              {"DESCRICAO_NATUREZA_OPERACAO", "TRANSPORTE DE PASSAGEIROS"},
                              {"TRIBUTO_ICMS", "000"},
                              {"DESCRICAO_TRIBUTO_ICMS", "TRIBUTADA"},
                              {"ALIQUOTA_ICMS", 12.0},
                              {"BASE_ICMS", 108.75},
                              {"VALOR_ICMS", 13.05},
                              {"FRETE_VALOR", 100.0},
                              {"VALOR_SEC_CAD", 5.0},
                              {"VALOR_SEGURO", 2.5},
                              {"VALOR_OUTROS", 1.25},
                              {"TOTAL", 108.75},
                              {"TOMADOR", tomador},
                              {"NOME_TOMADOR", nome},
                              {"ENDERECO_TOMADOR", "RUA DAS FLORES"},
                              {"NUMERO_ENDERECO_TOMADOR", "10"},
                              {"BAIRRO_TOMADOR", "CENTRO"},
                              {"CEP_TOMADOR", "01001-000"},
                              {"CIDADE_TOMADOR", 3550308},
                              {"NOME_CIDADE_TOMADOR", "SAO PAULO"},
                              {"ESTADO_TOMADOR", "SP"},
                              {"CNPJ_CPF_TOMADOR", "22.333.444/0001-81"},
                              {"IE_RG_TOMADOR", "110.042.490.114"},
                              {"FONE_TOMADOR", "(11) 3333-4444"},
                              {"PAIS_TOMADOR", 1058},
                              {"NOME_PAIS_TOMADOR", "BRASIL"},
                              {"QUANTIDADE", 12},
                              {"DESCRICAO_SERVICO", "FRETAMENTO"},
                              {"CIDADE_INICIO", 3550308},
                              {"CIDADE_TERMINO", 3106200},
                              {"PLACA", "ABC1D23"}});
        if (status == QLatin1String("CTE Pendente")) {
            return {};
        }
        {
            numero_documento = 0;
            std::unique_ptr<QDialog> os =
                criaTela(QStringLiteral("frmmov_conhecimento_transporte_os"));
            os->show();
            QApplication::setActiveWindow(os.get());
            QCoreApplication::processEvents();
            Driver w(os.get());
            w.digita(QStringLiteral("edtnumero"), QString::number(numero));
            w.foca(QStringLiteral("edtplaca"));
            w.clica(QStringLiteral("btnalterar"));
            messages().answers = {true};
            w.foca(QStringLiteral("btngravar"));
            w.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral(
                          "Confirmação: Desejas Gerar o Arquivo XML do Conhecimento de "
                          "Transporte ?")});
        }
        const QString ident = linha(numero, "IDENTIFICACAO_ARQUIVO_XML_CTE").value(0);
        EXPECT_EQ(linha(numero, "STATUS"), QStringList{QStringLiteral("CTE Gerada")});
        executa(QStringLiteral(
                    "UPDATE MOV_CTE_OS SET STATUS = '%1', NUMERO_LOTE_CTE = %2 WHERE NUMERO = %3")
                    .arg(status)
                    .arg(lote)
                    .arg(numero)
                    .toStdString());
        return ident.left(44);
    }

    // The CT-e OS sent by the component itself, as another workstation did.
    void autorizaFora(const QString& chave) {
        cte::TZxCTe& c = componentes_fiscais().ZxCTeOS;
        c.Conhecimentos.Clear();
        c.Conhecimentos.CarregaArquivo((fiscal::pasta_documentos_cte_os() + QLatin1Char('/') +
                                        chave + QStringLiteral("-cte.xml"))
                                           .toStdString());
        ASSERT_TRUE(c.EnviaLoteNumero(900, false, false));
        ASSERT_EQ(c.Conhecimentos.ObtemItem(0).CTe.procCTe.cStat, 100);
    }

    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTelaGerenciarCteOsTeste);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    QStringList linha(int numero, const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CTE_OS WHERE NUMERO = %2")
                          .arg(QLatin1String(colunas))
                          .arg(numero));
    }

    static QStringList listados(Driver& d) {
        return textosColuna(d.controle<QTableView>(kGradeCteOs), 1);
    }

    static std::function<void(Driver&)> motivo(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.clica(QStringLiteral("btnok"));
        };
    }

    static std::string invalidoPeloSchemaOs(const QString& xml, const char* xsd) {
        QTemporaryDir dir;
        const std::string arquivo = dir.path().toStdString() + "/doc.xml";
        std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
        std::string saida;
        const int r = crypto::teste::Executa(
            "xmllint", {"--noout", "--schema", pastaSchemas("cte-3.00a") + "/" + xsd, arquivo},
            saida);
        return r == 0 ? std::string() : saida;
    }

    std::unique_ptr<net::teste::Simulador> sim;
};

// The taker's columns newest first; the titles never reorder and a double click opens
// nothing; no stored-XML view; each filter's buttons as the CT-e list's; empty lists answer.
TEST_F(GerenciarCTeOsTest, TheListKeepsOneOrderAndTheCteButtons) {
    for (const auto& [n, status, total] : {std::tuple{21, "CTE Autorizada", 300},
                                           {22, "CTE Autorizada", 100},
                                           {23, "CTE Autorizada", 200},
                                           {24, "CTE Pendente", 50}}) {
        executa(QStringLiteral("INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                               "TOMADOR, NOME_TOMADOR, "
                               "FONE_TOMADOR, TOTAL) VALUES (1, 3, %1, '2024-03-15', '%2', 610, "
                               "'VIACAO PAULISTA LTDA', "
                               "'(11) 3333-4444', %3)")
                    .arg(n)
                    .arg(QLatin1String(status))
                    .arg(total)
                    .toStdString());
    }
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Gerenciamento dos Conhecimentos de Transporte Eletrônico (CTe OS)"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_gerada"))->isChecked());
    EXPECT_EQ(j->findChild<QPushButton*>(QStringLiteral("btnvisualizar_xml")), nullptr);
    d.tecla(Qt::Key_F9);
    mensagens();
    d.controle<QPushButton>(QStringLiteral("btnenviar"))->setEnabled(true);
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Não Existem Conhecimentos de Transporte a serem Enviados. Verifique...")});
    EXPECT_EQ(d.focado(), kGradeCteOs);
    d.tecla(Qt::Key_F10);
    auto* g = d.controle<QTableView>(kGradeCteOs);
    QStringList titulos;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos,
              (QStringList{
                  QStringLiteral("Série"), QStringLiteral("Número"), QStringLiteral("Emissão"),
                  QStringLiteral("Código"), QStringLiteral("Razão Social / Nome do Destinatário"),
                  QStringLiteral("Fone"), QStringLiteral("Total"), QStringLiteral("Nº Lote")}));
    const QStringList ordem{QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("21")};
    EXPECT_EQ(listados(d), ordem);
    EXPECT_EQ(textosColuna(g, 4).value(0), QStringLiteral("VIACAO PAULISTA LTDA"));
    for (int c : {1, 6, 2}) {
        Q_EMIT g->horizontalHeader()->sectionClicked(c);
        EXPECT_EQ(listados(d), ordem) << c;
    }
    g->setCurrentIndex(g->model()->index(1, 0));
    const QStringList abertas = comJanelas([&] {
        Q_EMIT g->doubleClicked(g->model()->index(1, 1));
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(abertas, QStringList());

    struct Estado {
        int tecla;
        const char* ligados;
    };
    static const Estado kEstadosOs[] = {
        {Qt::Key_F7, "btninutilizar"},
        {Qt::Key_F8, "btnenviar btninutilizar btnconsultar"},
        {Qt::Key_F9, "btnconsultar"},
        {Qt::Key_F10, "btnimprimir btnvisualizar btnenviar_email btncancelar btnconsultar"},
        {Qt::Key_F11, "btnconsultar"},
        {Qt::Key_F12, "btnconsultar"},
    };
    for (const Estado& e : kEstadosOs) {
        SCOPED_TRACE(e.ligados);
        d.tecla(e.tecla);
        QStringList ligados;
        for (const char* b : {"btnenviar", "btnimprimir", "btnvisualizar", "btnenviar_email",
                              "btncancelar", "btninutilizar", "btnconsultar"}) {
            if (d.habilitado(QString::fromLatin1(b))) {
                ligados << QString::fromLatin1(b);
            }
        }
        EXPECT_EQ(ligados.join(QLatin1Char(' ')), QString::fromLatin1(e.ligados));
    }
}

// The send run authorises each generated CT-e OS, stores its processed document (valid against
// procCTeOS) and goes on past a rejection; the print walk then writes and opens one PDF per
// authorised CT-e OS.
TEST_F(GerenciarCTeOsTest, TheSendStoresTheProcessedDocumentAndThePrintWalkWritesOnePdfEach) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    const QString c1 = conhecimentoOs(1, QStringLiteral("CTE Gerada"));
    const QString duplicado = conhecimentoOs(2, QStringLiteral("CTE Gerada"));
    const QString c3 = conhecimentoOs(3, QStringLiteral("CTE Gerada"), 2);
    autorizaFora(duplicado);
    QStringList abertos;
    abridor_arquivo_desktop = [&](const QString& a) {
        abertos << a;
        return true;
    };
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(listados(d),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // Sent, the rejection seen, printed.
    messages().answers = {true, true, true};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Conhecimento(s) de "
                                   "Transporte do Lote Nº 2 ?"));
    EXPECT_EQ(
        m[1],
        QStringLiteral(
            "Atenção: O Sistema Encontrou Problemas ao Enviar o Conhecimento de Transporte Nº 2. "
            "Verifique...\r\rMotivo..: Rejeição: Duplicidade de CT-e"));
    EXPECT_EQ(m[2], QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os Conhecimentos "
                                   "de Transporte enviados?"));
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(linha(n, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
                  QStringList{QStringLiteral("CTE Autorizada|15")});
        const QStringList xml = linha(n, "ARQUIVO_XML_CTE");
        ASSERT_EQ(xml.size(), 1);
        EXPECT_TRUE(xml[0].contains(QStringLiteral("<cteOSProc")))
            << xml[0].left(200).toStdString();
        EXPECT_EQ(invalidoPeloSchemaOs(xml[0], "procCTeOS_v3.00.xsd"), "");
    }
    EXPECT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("CTE Gerada")});
    // One PDF per authorised CT-e OS, in the CT-e OS folder, each showing its own key.
    const QString pasta = fiscal::pasta_documentos_cte_os() + QLatin1Char('/');
    ASSERT_EQ(abertos, (QStringList{pasta + c3 + QStringLiteral("-cte.pdf"),
                                    pasta + c1 + QStringLiteral("-cte.pdf")}));
    for (const QString& chave : {c3, c1}) {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pasta + chave + QStringLiteral("-cte.pdf"),
                     QStringLiteral("-")});
        ASSERT_TRUE(aguardaFim(texto));
        QStringList grupos;
        for (int i = 0; i < 44; i += 4) {
            grupos << chave.mid(i, 4);
        }
        EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput())
                        .contains(grupos.join(QLatin1Char(' '))))
            << chave.toStdString();
    }
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
}

// A reply lost after the authority authorised: the query stores the authorisation; the
// cancellation registers a valid event; a pending number is voided with model 67.
TEST_F(GerenciarCTeOsTest, QueryCancellationAndVoidingOfModel67) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    const QString chave = conhecimentoOs(4, QStringLiteral("CTE Gerada"));
    conhecimentoOs(5, QStringLiteral("CTE Pendente"));
    autorizaFora(chave);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral(
                "Confirmação: Desejas Realmente Consultar o Conhecimento de Transporte ?"),
            QStringLiteral("Atenção: O Conhecimento de Transporte Nº 4 foi Autorizada com Sucesso. "
                           "Verifique...\r\rRetorno da Resposta..: Autorizado o uso do CT-e")}));
    EXPECT_EQ(linha(4, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
              QStringList{QStringLiteral("CTE Autorizada|15")});
    EXPECT_EQ(invalidoPeloSchemaOs(linha(4, "ARQUIVO_XML_CTE").value(0), "procCTeOS_v3.00.xsd"),
              "");

    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("4")});
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
               {motivo(QStringLiteral("Viagem cancelada pelo cliente"))});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral(
                  "Atenção: Conhecimento de Transporte Nº 4 Cancelada com Sucesso. Verifique..."));
    EXPECT_EQ(linha(4, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_CTE)"),
              QStringList{QStringLiteral("CTE Cancelada|VIAGEM CANCELADA PELO CLIENTE|15")});
    const auto& eventos = componentes_fiscais().ZxCTeOS.EventoCTe().Evento;
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(invalidoPeloSchemaOs(QString::fromStdString(eventos[0].RetInfEvento.XML),
                                   "procEventoCTe_v3.00.xsd"),
              "");
    EXPECT_EQ(eventos[0].InfEvento.chCTe, chave.toStdString());

    d.tecla(Qt::Key_F7);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("5")});
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btninutilizar")); },
               {motivo(QStringLiteral("Numeração pulada na emissão"))});
    EXPECT_EQ(
        mensagens().value(1),
        QStringLiteral(
            "Atenção: Conhecimento de Transporte Nº 5 Inutilizada com Sucesso. Verifique..."));
    EXPECT_EQ(linha(5, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_INUTILIZACAO_CTE)"),
              QStringList{QStringLiteral("CTE Inutilizada|NUMERACAO PULADA NA EMISSAO|15")});
    const QString proc = QString::fromStdString(
        componentes_fiscais().ZxCTeOS.WebServices().Inutilizacao->XMLProcInut);
    EXPECT_EQ(invalidoPeloSchemaOs(proc, "procInutCTe_v3.00.xsd"), "");
    for (const QString& parte :
         {QStringLiteral("<mod>67</mod>"), QStringLiteral("<serie>3</serie>"),
          QStringLiteral("<nCTIni>5</nCTIni>"), QStringLiteral("<nCTFin>5</nCTFin>")}) {
        EXPECT_TRUE(proc.contains(parte)) << parte.toStdString();
    }
}

// Mail to the taker: a batch tells once of each taker without address and goes on with the
// next row; the mail carries the DACTE PDF and the XML, with no accounting copy.
TEST_F(GerenciarCTeOsTest, MailSkipsATakerWithoutAddressAndGoesOn) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    net::teste::ServidorSmtp smtp;
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    sonda_conexao_internet = [] { return true; };
    {
        db::Statement st(
            dm->Firebird,
            R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'TRANSPORTES', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        st.param("SENHA") = db::Value::bytes(
            cifra_senha_email(QString::fromStdString(smtp.opcoes().senha)).toStdString());
        st.param("PORTA") = smtp.Porta();
        st.execute();
    }
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    executa(
        "UPDATE CAD_EMPRESA SET ENVIA_XML_NFE_CONTABILIDADE = '2', EMAIL_CONTABILIDADE = "
        "'contabil@exemplo.com.br' "
        "WHERE CADASTRO = 1");
    carrega_dados_sessao();
    const QString c8 = conhecimentoOs(8, QStringLiteral("CTE Gerada"), 4);
    conhecimentoOs(7, QStringLiteral("CTE Gerada"), 4, 611);
    conhecimentoOs(6, QStringLiteral("CTE Gerada"), 4, 611);
    conhecimentoOs(5, QStringLiteral("CTE Gerada"), 4);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar"));
    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("8"), QStringLiteral("7"),
                                        QStringLiteral("6"), QStringLiteral("5")}))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    mensagens();

    // The selected taker without address: told, nothing sent.
    auto* g = d.controle<QTableView>(kGradeCteOs);
    g->setCurrentIndex(g->model()->index(1, 0));
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnenviar_email"));
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral(
                  "Atenção: O tomador CLUBE SEM EMAIL não possui e-mail cadastrado. Verifique..."));
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 0u);

    // The whole batch: 8 and 5 mailed, 7 and 6 each told once, the run ends with its message.
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar_email"));
    const QStringList lote = mensagens();
    EXPECT_EQ(
        lote.filter(QStringLiteral(
                        "O tomador CLUBE SEM EMAIL não possui e-mail cadastrado. Verifique..."))
            .size(),
        2)
        << lote.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lote.last(), QStringLiteral("Atenção: E-mails enviados com sucesso!"));
    const auto enviadas = smtp.Eventos("mensagem");
    ASSERT_EQ(enviadas.size(), 2u);
    for (const QJsonObject& e : enviadas) {
        EXPECT_EQ(e["para"].toArray().size(), 1);
        EXPECT_EQ(e["para"].toArray().at(0).toString(), QStringLiteral("viacao@exemplo.com.br"));
    }
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Conhecimento de Transporte Nº  8"));
    const QJsonArray partes = m["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_TRUE(partes[0].toObject()["texto"].toString().contains(
        QStringLiteral("Você está Recebendo o Conhecimento de Transporte Nº 000000008 Série 3")));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), c8 + QStringLiteral("-cte.pdf"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), c8 + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d).size(), 4);

    // Without the program's temporary folder nothing goes out, and the folder is named.
    QDir(obtem_diretorio_temp()).removeRecursively();
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnenviar_email"));
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral(
                  "Atenção: O Sistema não Conseguiu Localizar o Diretório Temporário no Servidor. "
                  "Verifique...\r\rDiretório..:  ") +
                  obtem_diretorio_temp());
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 2u);
}

}  // namespace
}  // namespace zx::test
