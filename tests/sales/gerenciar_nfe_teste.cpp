/*
 * Builds what a test of the NF-e management window stands on: customer and carrier rows, a
 * simulated authority, signed invoices on disk with matching database rows, and the window itself.
 * SetUp creates the generator component; inicia then starts the simulator and points both the
 * program's shared component and the generator at it. Call inicia before autorizaFora, which sends
 * an invoice, while nota only signs and stores one. Settings reach the program through global
 * variables and hooks, which TearDown resets.
 */
#include "gerenciar_nfe_teste.h"

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "finance/payables/ucons_situacao_cheque_contas_pagar.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "platform/net/simulador_teste.h"
#include "sales/gerenciar_nfe.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fstream>

namespace zx::test {

void GerenciarNFeTest::SetUp() {
    JanelaTest::SetUp();
    registra_telas_vendas();
    // The cheque gates a cancellation or voiding asks, as the program has them.
    registra_tela_situacao_cheque_contas_receber();
    registra_tela_situacao_cheque_contas_pagar();
    // Customer 1 and carrier 2 are the records nota() names in its CLIENTE and TRANSPORTADORA
    // columns, so these keys must stay in step with it. Only the customer gets an e-mail address.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, EMAIL) VALUES (1, '1', '1', '1', "
            "'CLIENTE SP', '2', '1', 'cliente@exemplo.com.br')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA) VALUES (2, '1', '1', '1', "
            "'TRANSPORTES RAPIDOS', '1', '2')");
    gerador = std::make_unique<fiscal::teste::ComponenteTeste>();
    mensagens();
}

void GerenciarNFeTest::TearDown() {
    // These hooks and variables are global and outlive the fixture, so one left set would reach
    // the next test. Further down the simulator is destroyed last, after the generator and the
    // environment that were configured with its address.
    zx::verifica_validade_certificado_nfe = nullptr;
    sonda_conexao_internet = nullptr;
    zx::ao_abrir_empresa = nullptr;
    modelo_documento_fiscal.clear();
    filtro_relatorio.clear();
    parametros_filtro_nfe.clear();
    gerador.reset();
    ambiente.reset();
    sim.reset();
    unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
    unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
    JanelaTest::TearDown();
}

void GerenciarNFeTest::empresa(const std::string& atribuicoes) {
    // The text is pasted in as the SET list, so string values bring their own quotes, as in
    // UTILIZA_NFE = '2'. The session data is loaded after the update because the row is changed
    // directly in the database.
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

void GerenciarNFeTest::contaEmailSemServidor() {
    executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
            "USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO) VALUES (1, 'LOJA', 'loja@teste.local', "
            "'127.0.0.1', 9, '1', 'TLS', '1', '1')");
    // There is no WHERE clause: every user row gets account 1, whichever user the test runs as.
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
            "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    // Answers for the connection probe, so the result does not depend on the machine's network.
    sonda_conexao_internet = [] { return true; };
}

void GerenciarNFeTest::pedeEmail(const QString& modelo, int lista) {
    auto j = janela(modelo);
    Driver d(j.get());
    d.tecla(lista);
    // Replaces the whole list of answers, and has to come before the click that raises the
    // question.
    messages().answers = {true};
    d.clica(QStringLiteral("btnemail"));
}

AutoridadeSimulada inicia_autoridade_simulada(const std::vector<std::string>& argumentos) {
    AutoridadeSimulada a;
    a.sim = std::make_unique<net::teste::Simulador>(argumentos);
    // The order matters from here: the list needs the simulator's address, the environment is
    // built from the list, and the company row takes its certificate serial from the environment.
    a.servicos = net::teste::ServicosNFe(a.sim->Url("/ws/"));
    a.ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>(a.servicos);
    a.ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(net::teste::Simulador::ArquivoCA()));
    fiscal::instala_componentes_fiscais();
    dm->Firebird.execute("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
                         "QUANTIDADE_NOTAS_LOTE = 50, CERTIFICADO_DIGITAL_NFE = '" +
                         a.ambiente->serie_empresa + "' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    fiscal::TZxNFe& nfe = fiscal::componentes_fiscais().ZxNFe1;
    // An empty wait, so asking for a batch's result does not pause the test.
    nfe.WebServices().RetRecepcao.Espera = [](unsigned) {};
    // The simulator checks each signature with xmlsec1: a batch of 50 takes seconds.
    nfe.Configuracoes().WebServices().DefineTimeOut(120000);
    return a;
}

void GerenciarNFeTest::inicia(const std::vector<std::string>& argumentos) {
    AutoridadeSimulada a = inicia_autoridade_simulada(argumentos);
    sim = std::move(a.sim);
    ambiente = std::move(a.ambiente);
    // The generator's component sends too, for invoices the authority must know beforehand.
    fiscal::TConfiguracoesNFe& c = gerador->nfe.Configuracoes();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed over.
    std::ofstream(gerador->pasta + "simulador.ini") << a.servicos;
    c.Arquivos().DefineIniServicos(gerador->pasta + "simulador.ini");
    c.WebServices().Params.clear();
    // Goes with clearing Params: the services count as not loaded, so the new list is the one to
    // be read.
    gerador->nfe.ParamsServicosCarregados = false;
    c.WebServices().ArquivoCA = net::teste::Simulador::ArquivoCA();
    c.WebServices().DefineTimeOut(8000);
    gerador->nfe.WebServices().RetRecepcao.Espera = [](unsigned) {};
    mensagens();
}

QString GerenciarNFeTest::nota(int numero, const QString& status, int lote,
                               const std::function<void(fiscal::TNFe&)>& ajusta) {
    fiscal::NotaFiscal& n = gerador->Nota([&](fiscal::TNFe& nfe) {
        nfe.ide.nNF = numero;
        // The code follows from the number, 20000007 for invoice 7, and is part of the access key.
        // autorizaFora uses the same formula so that its invoice can match this one; ajusta runs
        // afterwards and may override either field.
        nfe.ide.cNF = 20000000 + numero;
        if (ajusta) {
            ajusta(nfe);
        }
    });
    n.Assina();
    const QString chave = QString::fromStdString(n.ObtemNumID());
    const QString arquivo = caminho_xml_nota(diretorio_servidor, 1, chave + QStringLiteral("-nfe.xml"), true);
    // QFile creates a file but not its missing folders.
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    // EXPECT rather than ASSERT, since a fatal gtest check needs a function returning void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(QByteArray::fromStdString(n.XMLAssinado));
    f.close();
    // The placeholders fill in order: numero is %1, status and chave are %2 and %3, lote is %4.
    // The status goes between quotes unescaped, so it cannot hold an apostrophe.
    executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, CLIENTE, "
                           "NOME_CLIENTE, STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE, NUMERO_LOTE_NFE, TOTAL_NOTA, "
                           "NOTA_FISCAL_ENTRADA, COMUNICADO_ENVIO_NFE_POR_EMAIL, NOTA_FISCAL_IMPRESSA, TRANSPORTADORA, "
                           "ESTADO_CLIENTE) VALUES (1, 1, %1, 'NF', '2024-03-15', 1, 'CLIENTE SP', '%2', '%3-nfe.xml', %4, "
                           "100, '1', '1', '1', 2, 'SP')")
                .arg(numero)
                .arg(status, chave)
                .arg(lote)
                .toStdString());
    return chave;
}

void GerenciarNFeTest::autorizaFora(int numero) {
    gerador->Nota([&](fiscal::TNFe& nfe) {
        nfe.ide.nNF = numero;
        nfe.ide.cNF = 20000000 + numero;
    });
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(gerador->nfe.EnviaLote("900"));
    ASSERT_EQ(gerador->nfe.NotasFiscais.ObtemItem(0).NFe.procNFe.cStat, 100);
}

std::unique_ptr<QDialog> abre_gerenciar_nfe(const QString& modelo) {
    // Set before the window is created, and still set after it closes.
    modelo_documento_fiscal = modelo;
    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
    EXPECT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    return j;
}

std::unique_ptr<QDialog> GerenciarNFeTest::janela(const QString& modelo) {
    return abre_gerenciar_nfe(modelo);
}

std::string invalido_pelo_schema(const QString& xml, const char* xsd) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/doc.xml";
    // Binary mode keeps the line ends as they are, and the stream is closed before xmllint opens
    // the file.
    std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
    std::string saida;
    const int r = crypto::teste::Executa("xmllint", {"--noout", "--schema", fiscal::teste::PastaSchemasNFe() + xsd, arquivo},
                                         saida);
    // Any non-zero exit gives the output, so a schema that xmllint cannot load also counts as a
    // failure, not just an invalid document.
    return r == 0 ? std::string() : saida;
}

}  // namespace zx::test
