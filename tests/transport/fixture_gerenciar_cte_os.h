/*
 * Sets up a database, an authority simulator and real generated documents for tests of the CT-e OS
 * management window. SetUp writes the people, tax and company rows; inicia then starts the
 * simulator and points the component at it, which has to happen before anything is sent.
 * conhecimentoOs stores a row and drives the issuance window to get a genuine XML file for it,
 * autorizaFora sends such a file past the window, and janela opens the window under test. Document
 * numbers and hooks are program-wide globals, so TearDown puts them back for the next test.
 */
#pragma once
// The CT-e OS management window's tests: the authority simulator on loopback, the CT-e OS
// component pointed at it, CT-e OS documents generated through their issuance window and put in
// a status and batch, and the window itself.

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

namespace zx::test::gerenciar_cte_os {

using fiscal::componentes_fiscais;
namespace cte = fiscal::cte;



// criaTela finds windows by this name, so it works only after SetUp has called
// registra_telas_transporte.
inline const QString kTelaGerenciarCteOsTeste =
    QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte_os");
inline const QString kGradeCteOs = QStringLiteral("dbconhecimento_transporte_os");

// The CT-e OS services of the simulator, as the services file names them.
inline std::string servicosCteOs(const std::string& base) {
    // The keys are built by plain joining, so `base` has to end in a slash: the last-but-one pair
    // becomes "CTeInutilizacao_3.00=" + base + "CteInutilizacao". Key and path differ in more than
    // case for some services, such as CTeConsultaProtocolo, which goes to CteConsulta.
    std::string ini = "[CTeOS_SP_H]\n";
    // Only the first element spells out std::pair; the list's type is deduced from it and the
    // remaining braces convert to it.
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

// Tests derive from this class. `sim` stays null until inicia runs, so a test that only needs
// stored rows can do without the simulator.
class GerenciarCTeOsBase : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function. Without this
        // check the code below would go on to use a database and an `ambiente_` that may not
        // exist.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        // Rows that may already be there use UPDATE OR INSERT, matched by primary key or by ESTADO
        // where MATCHING says so. The takers 610 and 611 are plain inserts and would fail on a
        // duplicate. The e-mail of 611 is two blanks, neither null nor empty, so code has to trim
        // it to see that there is no address.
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
        // Series 3 is the one conhecimentoOs writes its rows with, and the certificate is the
        // company one that the base fixture put in the store.
        empresa(
            "SERIE_CTE_OS = 3, NUMERO_TAF = '123456789012', NUMERO_REGISTRO_ESTADUAL = NULL, "
            "AMBIENTE_CTE_OS = 'Homologação', CERTIFICADO_DIGITAL_CTE_OS = '" +
            ambiente_->serie_empresa + "'");
        // A window reads these globals when it opens; a number left by an earlier test would make
        // it open on that document. The last call drops the messages shown so far, so a test
        // compares only its own.
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
    }

    // Runs even when SetUp stopped early; each assignment and the reset of a null `sim` are
    // harmless then. The simulator goes before the base fixture takes down the environment whose
    // settings point at it.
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
        // Two schema folders are handed over, one for the CT-e services and one for distribution;
        // `extras` are further command-line arguments placed after them.
        std::vector<std::string> a{"--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist",
                                   pastaSchemas("cte-3.00")};
        a.insert(a.end(), extras.begin(), extras.end());
        sim = std::make_unique<net::teste::Simulador>(a);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the components are installed and configured below.
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicosCteOs(sim->Url("/ws/"));
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        // The order matters: the components are installed, the session is reloaded with the
        // company row and the settings just written, and only then is the CT-e OS component
        // configured from them.
        fiscal::instala_componentes_fiscais();
        carrega_dados_sessao();
        fiscal::configura_componente_cte_os();
        // Set after the configuration call, so this is the last value written to the timeout.
        componentes_fiscais().ZxCTeOS.Configuracoes().WebServices().DefineTimeOut(60000);
        QDir().mkpath(obtem_diretorio_temp());
        mensagens();
    }

    // CT-e OS `numero` of series 3 for `tomador`: 12 passengers from São Paulo to Belo Horizonte,
    // 108.75 at 12 % ICMS, stored pending; unless it is to stay pending, generated through the
    // CT-e OS window's save and then put in `status` and batch `lote`. Its key.
    QString conhecimentoOs(int numero, const QString& status, int lote = 1, int tomador = 610) {
        // Only the taker's code and name follow `tomador`. The address, CNPJ and registration
        // below stay those of 610, so a document for 611 still passes the schema.
        const db::Value nome = db::Value(tomador == 610 ? QStringLiteral("VIACAO PAULISTA LTDA")
                                                        : QStringLiteral("CLUBE SEM EMAIL"));
        // The amounts agree with each other: 100.00 + 5.00 + 2.50 + 1.25 = 108.75, and 12 % of
        // that is 13.05.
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
        // A pending row has no file yet and so no key; the caller gets an empty string.
        if (status == QLatin1String("CTE Pendente")) {
            return {};
        }
        {
            // The window lives only inside this block, so it is gone before the row's status is
            // changed by SQL below.
            numero_documento = 0;
            std::unique_ptr<QDialog> os =
                criaTela(QStringLiteral("frmmov_conhecimento_transporte_os"));
            os->show();
            QApplication::setActiveWindow(os.get());
            QCoreApplication::processEvents();
            Driver w(os.get());
            // The number is typed and the focus moved on so that the window brings up the stored
            // row; only then can "btnalterar" open it for editing.
            w.digita(QStringLiteral("edtnumero"), QString::number(numero));
            w.foca(QStringLiteral("edtplaca"));
            w.clica(QStringLiteral("btnalterar"));
            // One scripted answer for the one question expected. The check after the save also
            // fails if a second message, such as a generation error, appeared.
            messages().answers = {true};
            w.foca(QStringLiteral("btngravar"));
            w.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral(
                          "Confirmação: Desejas Gerar o Arquivo XML do Conhecimento de "
                          "Transporte ?")});
        }
        // value(0) gives an empty string when the row is missing, so a failure shows in the
        // expectations and not as a crash. The column holds the key followed by "-cte.xml".
        const QString ident = linha(numero, "IDENTIFICACAO_ARQUIVO_XML_CTE").value(0);
        EXPECT_EQ(linha(numero, "STATUS"), QStringList{QStringLiteral("CTE Gerada")});
        // Written straight to the table, so neither the component nor the authority knows of the
        // new status. The filter is the number alone: a number must be used once per test,
        // whatever its series.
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
        // Clear comes first because the component is shared and would otherwise send documents
        // left from an earlier generation too. The file is the one conhecimentoOs had generated.
        // No row is updated here, so the table keeps its old status while the authority already
        // has the document.
        cte::TZxCTe& c = componentes_fiscais().ZxCTeOS;
        c.Conhecimentos.Clear();
        c.Conhecimentos.CarregaArquivo((fiscal::pasta_documentos_cte_os() + QLatin1Char('/') +
                                        chave + QStringLiteral("-cte.xml"))
                                           .toStdString());
        ASSERT_TRUE(c.EnviaLoteNumero(900, false, false));
        // 100 is the authority's code for an authorised document. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(c.Conhecimentos.ObtemItem(0).CTe.procCTe.cStat, 100);
    }

    // The caller owns the window. Pending events are handled before it is returned, so whatever
    // show() queued has run.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTelaGerenciarCteOsTeste);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // One entry per row found, its columns joined by "|": "STATUS, NUMERO_LOTE_CTE" gives "CTE
    // Gerada|1".
    QStringList linha(int numero, const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CTE_OS WHERE NUMERO = %2")
                          .arg(QLatin1String(colunas))
                          .arg(numero));
    }

    static QStringList listados(Driver& d) {
        return textosColuna(d.controle<QTableView>(kGradeCteOs), 1);
    }

    // Gives a handler that fills in and confirms a prompt. The text is captured by value because
    // the handler runs later, when the caller's string may be gone.
    static std::function<void(Driver&)> motivo(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.clica(QStringLiteral("btnok"));
        };
    }

    // Empty when the document is valid, otherwise what xmllint printed, so a test can compare with
    // an empty string and see the reason on failure. The temporary folder and its file vanish on
    // return.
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

    // Created by inicia and released by TearDown.
    std::unique_ptr<net::teste::Simulador> sim;
};

}  // namespace zx::test::gerenciar_cte_os
