// "Nota" of a workshop order of 300 items: the hand-off of one invoice, from the emptied
// hand-off table through the 300 rows (each product read again for its fuel code and NCM) to
// the import rows handed to the sales invoice window (target: 200 ms). The order is open in
// the real closing window on the tests' database (current-schema template, company 1). Processor
// and wall time of 7 runs after a warm-up: median, min, max.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/faturamento_ordem_servico.h"
#include "service_orders/telas_ordem_servico.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One invoice's hand-off, through the routines "Nota" prepares it with.
int prepara_nota(zx::db::ClientDataSet& tbtemp, zx::db::ClientDataSet& itens) {
    zx::ordem_servico::cria_tbtemp(tbtemp);
    zx::ordem_servico::copia_itens_faturamento(tbtemp, itens, true, true, true);
    zx::ordem_servico::entrega_importacao(tbtemp);
    const int linhas = zx::cds_importacao->recordCount();
    zx::cds_importacao.reset();
    return linhas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    zx::registra_telas_ordem_servico();
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA, "
        "VEN_INATIVO) "
        "VALUES (1001, 'CLIENTE E ATENDENTE', '2', '2', 1, '1')");
    amb.executa(
        "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 1, 'GOL', "
        "'ABC-1234')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, PRECO_VENDA, "
        "CONTROLA_ESTOQUE, "
        "TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, CODIGO_ANP) VALUES (1, :I, 'PECA ' || "
        ":I, 'UN', "
        "IIF(MOD(:I, 3) = 0, 'Prestação de Serviço', 'Revenda'), 10, '1', '000', 18, '87083090', "
        "IIF(MOD(:I, 10) = 0, '320101001', NULL)); "
        "I = I + 1; END END");
    amb.executa(
        "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
        "EMISSAO_CRIPTOGRAFADO, PRIORIDADE, "
        "CLIENTE, ATENDENTE, STATUS, FORMA_COBRANCA, UTILIZAR_PRECO_PROMOCAO, "
        "TIPO_ORDEM_SERVICO_MECANICA, VEICULO, "
        "TOTAL_PRODUTO, TOTAL_SERVICO, TOTAL_ORDEM_SERVICO, NUMERO_ORDEM_SERVICO_ORIGINAL, "
        "VERSAO_ORDEM_SERVICO, "
        "DAV_IMPRESSO) VALUES (1, 1, 'REVISAO', CURRENT_DATE, 'X', 'Normal', 1001, 1001, "
        "'Fechada', 'Faturado', "
        "'1', 'Normal', 1, 2000, 1000, 3000, 1, 1, '1')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
        "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, "
        "QUANTIDADE, VALOR_ORIGINAL, PERCENTUAL_DESCONTO, VALOR, TOTAL, TOTAL_PRODUTO, "
        "TOTAL_SERVICO, "
        "DATA_INCLUSAO, HORA_INCLUSAO, ITEM_CANCELADO) VALUES (1, 1, :I, :I, 'PECA ' || :I, 'UN', "
        "1, 10, 0, 10, "
        "10, 10, 0, CURRENT_DATE, '08:00:00', 'Não'); "
        "I = I + 1; END END");
    std::vector<double> cpu, parede;
    int linhas = 0;
    {
        zx::numero_documento = 1;
        auto j = zx::criaTela(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa"));
        j->show();
        QApplication::processEvents();
        auto* baixa = dynamic_cast<zx::ordem_servico::BaixaOrdemServico*>(j.get());
        if (!baixa) {
            std::fprintf(stderr, "the closing window is not registered\n");
            return 1;
        }
        zx::db::ClientDataSet& itens = baixa->cdsit_ordem_servico();
        zx::db::ClientDataSet tbtemp;
        prepara_nota(tbtemp, itens);  // warm-up
        for (int i = 0; i < 7; ++i) {
            const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
            linhas = prepara_nota(tbtemp, itens);
            cpu.push_back((bench::CpuProcesso() - c0) * 1000);
            parede.push_back((bench::Parede() - p0) * 1000);
        }
        // Freed without "Sair": nothing of the order was changed, and no one answers here.
        j->hide();
    }
    amb.encerra();
    if (linhas != 300) {
        std::fprintf(stderr, "the hand-off holds %d rows (expected 300)\n", linhas);
        return 1;
    }
    std::printf("Nota hand-off of 300 items, process (ms): %s (target 200)\n",
                bench::Texto(cpu, "%.1f").c_str());
    std::printf("Nota hand-off of 300 items, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    return 0;
}
