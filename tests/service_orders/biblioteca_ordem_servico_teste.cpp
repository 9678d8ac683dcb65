/*
 * Builds a throwaway server directory for service order tests and fills the database with the
 * company, department, user and order rows they use. SetUp extends the base fixture, points the
 * process-wide server path and the ZX_INI variable at that directory, then loads the session;
 * TearDown puts the path back and clears the variable before the base teardown. ordemCompleta is
 * called by a test after SetUp, because it inserts through the same database.
 */
#include "service_orders/biblioteca_ordem_servico_teste.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zx::test {

void BibliotecaOrdemServicoTest::SetUp() {
    OrdemServicoTest::SetUp();
    // A fatal assertion or skip in the base SetUp only returns from that function, so without this
    // check the code below would run on a half-built fixture.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    ASSERT_TRUE(dir_.isValid());
    servidor_anterior_ = diretorio_servidor;
    const QString dados = dir_.filePath(QStringLiteral("Sistema/Dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QDir().mkpath(pastaTemporaria()));
    // A link rather than a copy, so DADOS.FDB under the temporary server path is the same database
    // that executa changes.
    ASSERT_TRUE(QFile::link(QString::fromStdString(banco().params().database),
                            QDir(dados).filePath(QStringLiteral("DADOS.FDB"))));
    QFile ini(dir_.filePath(QStringLiteral("zentorix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(dados).toUtf8());
    ini.close();
    qputenv("ZX_INI", ini.fileName().toLocal8Bit());
    diretorio_servidor = dados;
    diretorio_programa.clear();
    executa(
        "UPDATE CAD_EMPRESA SET NOME = 'AUTO MECANICA MODELO LTDA', CNPJ_CPF = "
        "'12.345.678/0001-95', "
        "INSCRICAO_ESTADUAL = '9012345678', ENDERECO = 'AV DAS OFICINAS', NUMERO = '900', BAIRRO = "
        "'JARDIM INDUSTRIAL', "
        "CEP = '86000-000', NOME_CIDADE = 'LONDRINA', ESTADO = 'PR', FONE_01 = '(43)3025-1000', "
        "FAX = '(  )    -', EMAIL = 'oficina@modelo.local', USA_REFERENCIA_COMPRA_VENDA = '1', "
        "TIPO_CODIGO_BARRAS = 'Nenhum' WHERE CADASTRO = 1");
    executa(
        "INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'OFICINA', "
        "'1')");
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET NOME = 'PEDRO ATENDIMENTO', DEPARTAMENTO_EMPRESA = 7 WHERE "
        "CADASTRO = 1");
    // Runs after the updates so the session is loaded from the rows written above.
    carrega_dados_sessao();
}

void BibliotecaOrdemServicoTest::TearDown() {
    diretorio_servidor = servidor_anterior_;
    qunsetenv("ZX_INI");
    OrdemServicoTest::TearDown();
}

QString BibliotecaOrdemServicoTest::pastaTemporaria() const {
    return dir_.filePath(QStringLiteral("Sistema/temp"));
}

QString BibliotecaOrdemServicoTest::pdfTemporario(int numero) const {
    return QDir(pastaTemporaria()).filePath(QStringLiteral("Ordem_Servico_%1.pdf").arg(numero));
}

int BibliotecaOrdemServicoTest::ordemCompleta() {
    cliente_ordem =
        criaCliente(QStringLiteral("ANA CLIENTE"), 0, QStringLiteral("ana@cliente.local"));
    executa(
        "UPDATE CAD_PESSOA SET CNPJ_CPF = '111.444.777-35', IE_RG = '12.345.678-9', NUMERO = '45', "
        "CEP = '86010-000' WHERE CADASTRO = " +
        std::to_string(cliente_ordem));
    const int servico =
        criaProduto(QStringLiteral("MAO DE OBRA FREIO"), QStringLiteral("Prestação de Serviço"));
    const int filtro = criaProduto(QStringLiteral("FILTRO DE OLEO"));
    // Orders 40, 41 and 42 form one revision chain: all carry original 40, and only the last is
    // "Fechada".
    OrdemTeste anterior;
    anterior.status = QStringLiteral("Alterada");
    anterior.cliente = cliente_ordem;
    anterior.original = 40;
    anterior.numero = 40;
    criaOrdem(anterior);
    anterior.numero = 41;
    anterior.versao = 2;
    criaOrdem(anterior);
    OrdemTeste o;
    o.numero = 42;
    o.original = 40;
    o.versao = 3;
    o.cliente = cliente_ordem;
    o.km = 52340;
    o.status = QStringLiteral("Fechada");
    o.itens = {{0, 2, 45.5}, {servico, 1, 120}, {filtro, 3, 10, true}};
    criaOrdem(o);
    // Totals are written by hand and must agree with the items: 2 x 45.5 = 91 for products, 120
    // for the service, and 91 + 120 + 15 + 5 - 1 = 230. The flagged filter line (3 x 10) is not
    // counted.
    executa(
        "UPDATE MOV_ORDEM_SERVICO SET VALOR_FRETE = 15, VALOR_DESPESA = 5, VALOR_DESCONTO = 1, "
        "TOTAL_PRODUTO = 91, "
        "TOTAL_SERVICO = 120, TOTAL_ORDEM_SERVICO = 230, OBSERVACAO = 'TROCAR O FLUIDO NA PROXIMA "
        "REVISAO' WHERE EMPRESA = 1 AND NUMERO = 42");
    return 42;
}

// Collapses each run of spaces and tabs to one space but keeps line breaks, so "A \t B" becomes "A
// B".
QString semColunas(QString texto) {
    return texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

}  // namespace zx::test
