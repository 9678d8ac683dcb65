// The export of supplier duplicates over 100,000 payments (target 3 s per run): "Exportar"
// pressed on the window for the paid file of a period holding every one of them, and for the
// open file at a date, which reads the same 100,000 rows and writes the titles still open on it;
// both files are checked whole. 50,000 titles of 200
// suppliers, two payments each. The window and database are the tests' (current-schema
// template, company 1); the progress window's closing pause is set to 0. Wall and process time
// of 5 runs after a first one that warms the engine's pages.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "finance/banking/telas_banco.h"
#include "medidas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kTitulos = 50000;

void duplicatas(bench::AmbienteJanela& amb, const QString& pasta) {
    amb.executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + pasta.toStdString() + "'");
    amb.executa(
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
        "VALUES (1, 901, 'BANCO DO FORNECEDOR', 'Conta Corrente', 0)");
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 200) DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_FORNECEDOR)
    VALUES (1000 + :I, 'FORNECEDOR ' || :I || ' LTDA', '11.444.777/0001-61', '2');
    I = I + 1;
  END
END)sql");
    // Each title paid in two halves, one in May and one in June; the June halves of every
    // fifth title come after the open file's date.
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " +
                std::to_string(kTitulos) +
                R"sql() DO
  BEGIN
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA)
    VALUES (1, 'NF', 1000 + MOD(:I, 200), 1 + :I / 5, '1', 1 + MOD(:I, 5), DATE '2024-04-01',
      DATE '2024-05-01', 250.5, 0, 0, 'NOTA');
    INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,
      DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA)
    VALUES (1, 'NF', 1000 + MOD(:I, 200), 1 + :I / 5, '1', 1 + MOD(:I, 5), 1, DATE '2024-05-01' + MOD(:I, 30),
      125.25, 0, 0, 901);
    INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,
      DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA)
    VALUES (1, 'NF', 1000 + MOD(:I, 200), 1 + :I / 5, '1', 1 + MOD(:I, 5), 2, DATE '2024-06-01' + MOD(:I, 29),
      123.75, 1.5, 3, 901);
    I = I + 1;
  END
END)sql");
}

// Titles with their June half after the 24th were open on it: both their lines, and the last
// row of the query (the last title's) is not among them, so every line keeps its break.
qsizetype quebras_abertas() {
    qsizetype n = 0;
    for (int i = 0; i < kTitulos; ++i) {
        n += i % 29 >= 24 ? 2 : 0;
    }
    return 1 + n;
}

qsizetype quebras(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll().count("\r\n") : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    QTemporaryDir pasta;
    bench::AmbienteJanela amb;
    amb.prepara();
    duplicatas(amb, pasta.path());
    registra_telas_banco();
    pausa_final_barra_progresso = 0;
    auto j = criaTela(QStringLiteral("frmmov_exportacao_duplicatas"));
    j->show();
    QApplication::processEvents();
    test::Driver d(j.get());
    struct Variante {
        const char* rotulo;
        const char* botao;
        const char* inicial;
        const char* final_;
        const char* arquivo;
        qsizetype quebras;  // the header's and every line's but the last
    };
    const Variante variantes[] = {
        {"paid, 100,000 payments", "rbduplicatas_pagas", "01052024", "30062024",
         "/duplicatas_pagas_01052024_30062024.csv", 2 * kTitulos},
        {"open at a date", "rbduplicatas_aberto_retroativo", "01052024", "24062024",
         "/duplicatas_em_aberto_ate_24062024.csv", quebras_abertas()},
    };
    bool certo = true;
    for (const Variante& v : variantes) {
        d.digita(QStringLiteral("edtdata_inicial_emissao"), QString::fromLatin1(v.inicial));
        d.digita(QStringLiteral("edtdata_final_emissao"), QString::fromLatin1(v.final_));
        d.clica(QString::fromLatin1(v.botao));
        std::vector<double> parede, cpu;
        qsizetype linhas = 0;
        for (int run = 0; run < 6; ++run) {
            test::messages().shown.clear();
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            d.clica(QStringLiteral("btnexportar"));
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
            certo = certo && !test::messages().shown.empty() &&
                    test::messages().shown.back().text.startsWith(
                        QStringLiteral("Arquivo gerado com sucesso!"));
            linhas = quebras(pasta.path() + QLatin1String(v.arquivo));
        }
        if (linhas != v.quebras) {
            std::fprintf(stderr, "%s: %lld line breaks, %lld expected\n", v.rotulo,
                         static_cast<long long>(linhas), static_cast<long long>(v.quebras));
            certo = false;
        }
        std::printf("export of duplicates, %s (%lld line breaks), wall (ms): %s (target 3000)\n",
                    v.rotulo, static_cast<long long>(linhas), bench::Texto(parede, "%.1f").c_str());
        std::printf("export of duplicates, %s, process (ms): %s\n", v.rotulo,
                    bench::Texto(cpu, "%.1f").c_str());
    }
    j->reject();
    j.reset();
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the export was not written whole\n");
        return 1;
    }
    return 0;
}
