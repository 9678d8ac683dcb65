// A vehicle with 5,000 cost rows, 200 accessories and 200 tasks of the purchase and of the sale,
// shown in its registration (target: 200 ms): the vehicle read with its model and cost centre, its
// four lists and the cost total. Each run types the code and leaves the field, as a user reaching
// the vehicle does. The window and database are the tests' (current-schema template, company 1,
// its administrator). Wall and process time, median of the runs after the first.
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "ambiente_janela.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (7, 'POSTO', '2')");
    amb.executa("INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'VW', '1')");
    amb.executa("INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) VALUES (1, 1, 'GOL', 1, '1')");
    amb.executa("UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA') "
                "MATCHING (EMPRESA, CADASTRO)");
    amb.executa("INSERT INTO CAD_ACESSORIO_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'AR CONDICIONADO', '1')");
    // The vehicle beside 2,000 others with lists of their own.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE V INTEGER = 1;
DECLARE I INTEGER;
BEGIN
  WHILE (V <= 2001) DO
  BEGIN
    INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, CENTRO_CUSTO, STATUS, INATIVO)
    VALUES (1, :V, 'VEICULO ' || :V, 'AAA-' || LPAD(:V, 4, '0'), 1, 1, 'Estoque', '1');
    I = 1;
    WHILE (I <= IIF(:V = 1, 5000, 5)) DO
    BEGIN
      INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR, DOCUMENTO, NUMERO, FORNECEDOR)
      VALUES (1, :V, :I, DATE '2024-01-01' + MOD(:I, 170), 'COMBUSTIVEL', 10, 'DS', :I, 7);
      IF (:I <= 200 AND :V = 1) THEN
      BEGIN
        INSERT INTO CAD_IT_VEICULO_ACESSORIO (EMPRESA, VEICULO, SEQ, ACESSORIO_VEICULO) VALUES (1, :V, :I, 1);
        INSERT INTO CAD_IT_VEICULO_PENDENCIA_COMPRA (EMPRESA, VEICULO, SEQ, DATA, DESCRICAO, STATUS)
        VALUES (1, :V, :I, DATE '2024-01-01', 'REVISAR', 'Pendente');
        INSERT INTO CAD_IT_VEICULO_PENDENCIA_VENDA (EMPRESA, VEICULO, SEQ, DATA, DESCRICAO, STATUS)
        VALUES (1, :V, :I, DATE '2024-01-01', 'LAVAR', 'Pendente');
      END
      I = I + 1;
    END
    V = V + 1;
  END
END)sql");
    auto j = criaTela(QStringLiteral("frmcad_veiculo"));
    j->show();
    QApplication::processEvents();
    zx::test::Driver d(j.get());
    std::vector<double> parede, cpu;
    QString total;
    for (int run = 0; run < 8; ++run) {
        d.clica(QStringLiteral("btnlimpar"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        total = j->findChild<QLabel*>(QStringLiteral("lbtotal_despesa"))->text();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    j.reset();
    amb.encerra();
    if (total != QStringLiteral("T.O.T.A.L. ==> 50.000,00")) {
        std::fprintf(stderr, "wrong cost total: %s\n", qPrintable(total));
        return 1;
    }
    std::printf("vehicle with 5,000 costs shown, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("vehicle with 5,000 costs shown, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
