// "Filtrar" of the customers without movement over 20,000 customers and 300,000 sale documents
// (100,000 each of billed invoices, till receipts and delivered orders) to the grid (target 3 s).
// Customer C buys documents I with C = 1 + MOD(I, 19000): the last 1,000 customers never buy,
// those with C a multiple of 10 bought only in 2023 and the others only in 2024, so with "Data"
// 31/12/2023 exactly those 1,900 are listed. The database is the tests' (current-schema
// template, company 1, its administrator). Wall and process time of 5 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace zx;

namespace {

constexpr int kClientes = 20000;
constexpr int kCompradores = 19000;
constexpr int kDocumentos = 100000;  // of each kind

template <class T>
T* controle(QDialog& j, const char* nome) {
    return j.findChild<T*>(QString::fromLatin1(nome));
}

// Each placeholder of `sql` (@CLIENTES, @DOCUMENTOS, @CLIENTE, @EMISSAO) in its place. Customer
// of document I: 1 + MOD(I, 19000); its issue date a 2023 day for every tenth customer, a 2024
// day for the others.
std::string monta(std::string sql) {
    const std::string cliente = "1 + MOD(:I, " + std::to_string(kCompradores) + ")";
    const std::pair<std::string, std::string> trocas[] = {
        {"@CLIENTES", std::to_string(kClientes)},
        {"@DOCUMENTOS", std::to_string(kDocumentos)},
        {"@CLIENTE", cliente},
        {"@EMISSAO", "IIF(MOD(" + cliente +
                         ", 10) = 0, DATEADD(MOD(:I, 365) DAY TO DATE '2023-01-01'), "
                         "DATEADD(MOD(:I * 7, 366) DAY TO DATE '2024-01-01'))"}};
    for (const auto& [de, para] : trocas) {
        for (auto i = sql.find(de); i != std::string::npos; i = sql.find(de, i + para.size())) {
            sql.replace(i, de.size(), para);
        }
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    pausa_final_barra_progresso = 0;
    amb.executa(
        monta(R"sql(EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= @CLIENTES) DO BEGIN
  INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, FONE_01, CLI_INATIVO,
    CLI_BLOQUEAR_VENDA_CHEQUE, CLI_BLOQUEAR_VENDA_CREDIARIO)
    VALUES (:C, 'CLIENTE ' || :C, '2', '11' || :C, '1', '1', '1');
  C = C + 1; END END)sql"));
    amb.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
        "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, '5.102', 'VENDA', '2')");
    amb.executa(
        monta(R"sql(EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= @DOCUMENTOS) DO BEGIN
  INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, TOTAL_NOTA, STATUS,
    NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
    VALUES (1, 1, :I, @EMISSAO, @CLIENTE, 100 + MOD(:I, 900),
      IIF(MOD(:I, 2) = 0, 'Faturada', 'NFE Autorizada'), '5.102', '1', '1');
  INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, TOTAL_CUPOM_FISCAL,
    STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO,
    TIPO_DOCUMENTO_CRIPTOGRAFADO)
    VALUES (1, '001', 2023, :I, @EMISSAO, @CLIENTE, 10 + MOD(:I, 90), 'Faturado', 'RV', 'X', 'X', 'X');
  INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, CLIENTE, TOTAL_PEDIDO, STATUS,
    EMISSAO_CRIPTOGRAFADO)
    VALUES (1, :I, @EMISSAO, @CLIENTE, 50 + MOD(:I, 450),
      IIF(MOD(:I, 3) = 0, 'Faturado', 'Entregue'), 'X');
  I = I + 1; END END)sql"));
    relatorios_vendas::registra_telas_relatorios_vendas();

    const int esperados = kCompradores / 10;
    std::vector<double> par, cpu;
    int linhas = 0;
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_venda_cliente_inativo"));
    j->show();
    QCoreApplication::processEvents();
    controle<QLineEdit>(*j, "edtdata_venda_inicial")->setText(QStringLiteral("31/12/2023"));
    for (int run = 0; run < 6; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        controle<QPushButton>(*j, "btnfiltrar")->click();
        if (run > 0) {  // the first warms the caches
            par.push_back(bench::Parede() - p);
            cpu.push_back(bench::CpuProcesso() - c);
        }
        const QAbstractItemModel* m = controle<QTableView>(*j, "dbtemp")->model();
        linhas = m ? m->rowCount() : 0;
        if (linhas != esperados) {
            break;
        }
    }
    j.reset();
    amb.encerra();
    if (linhas != esperados) {
        std::fprintf(stderr, "%d customers listed, %d expected\n", linhas, esperados);
        return 1;
    }
    std::printf(
        "customers without movement since 31/12/2023: %d of %d customers, %d documents; target 3 "
        "s\n",
        linhas, kClientes, 3 * kDocumentos);
    std::printf("  wall s:    %s\n", bench::Texto(par, "%.3f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.3f").c_str());
    return 0;
}
