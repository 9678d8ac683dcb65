// Programming the fiscal printer: tax rates, payment forms, non-fiscal totalisers, truncation,
// daylight-saving time and the automatic Reduction Z. Every operation aborts the caller's
// action when the printer refuses, after the status analysis has shown why.

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <string>

namespace zx::ecf {
namespace {

// One command, analysed under the entry point's own name; a refusal ends the action after the
// analysis has shown the printer's words.
template <class F, class... A>
void executa_programacao(const Entrada<F>& entrada, bool (*analisa)(const QString&),
                         A... argumentos) {
    retorno_impressora_fiscal = chama(entrada, argumentos...);
    if (!analisa(QString::fromLatin1(entrada.nome))) {
        erro_impressora_fiscal = true;
        throw Abort();
    }
}

// A command this printer lacks: said, and the action ends, so the window that asked does not
// report it as programmed.
[[noreturn]] void programacao_nao_suportada() {
    mostra_mensagem(
        QStringLiteral("Função não Suportada pelo Modelo de ECF Utilizado. Verifique..."));
    throw Abort();
}

void inicia_programacao() {
    confirmado = false;
    erro_impressora_fiscal = false;
}

// The commands only Daruma has, with one text.
template <class F>
void programa_so_daruma(const Entrada<F>& entrada, const QString& texto) {
    inicia_programacao();
    if (marca_bematech() || marca_epson()) {
        programacao_nao_suportada();
    }
    if (marca_daruma()) {
        const std::string bytes = win1252(texto);
        executa_programacao(entrada, analisa_retorno_daruma, bytes.c_str());
    }
}

}  // namespace

void programa_aliquota_impressora_fiscal(const QString& tipo, double aliquota) {
    inicia_programacao();
    const std::string texto = win1252(ui::formataNumero(aliquota, QStringLiteral("00.00")));
    const int vinculo = tipo == QLatin1String("ICMS") ? 0 : 1;
    if (marca_bematech()) {
        executa_programacao(bematech.Bematech_FI_ProgramaAliquota, analisa_retorno_bematech,
                            texto.c_str(), vinculo);
    } else if (marca_daruma()) {
        executa_programacao(daruma.Daruma_FI_ProgramaAliquota, analisa_retorno_daruma,
                            texto.c_str(), vinculo);
    } else if (marca_epson()) {
        programacao_nao_suportada();
    }
}

void programa_forma_pagamento_impressora_fiscal(const QString& descricao,
                                                const QString& permite_tef) {
    inicia_programacao();
    const std::string forma = win1252(descricao);
    const std::string tef = win1252(permite_tef);
    if (marca_bematech()) {
        executa_programacao(bematech.Bematech_FI_ProgramaFormaPagamentoMFD,
                            analisa_retorno_bematech, forma.c_str(), tef.c_str());
    } else if (marca_daruma()) {
        executa_programacao(daruma.Daruma_FI_ProgramaFormasPagamento, analisa_retorno_daruma,
                            forma.c_str());
    } else if (marca_epson()) {
        executa_programacao(epson.EPSON_Config_Forma_PagamentoEX, analisa_retorno_epson, 1,
                            forma.c_str());
    }
}

void programa_forma_pagamento_cnfv(const QString& descricao) {
    programa_so_daruma(daruma.Daruma_FI_ProgramaVinculados, descricao);
}

void programa_forma_pagamento_cnfnv(const QString& descricao) {
    programa_so_daruma(daruma.Daruma_FI_ProgFormasPagtoSemVincular, descricao);
}

void nomeia_totalizador_nao_fiscal(int indice, const QString& descricao) {
    inicia_programacao();
    const std::string texto = win1252(descricao);
    if (marca_bematech()) {
        executa_programacao(bematech.Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms,
                            analisa_retorno_bematech, indice, texto.c_str());
    } else if (marca_daruma()) {
        executa_programacao(daruma.Daruma_FI_NomeiaTotalizadorNaoSujeitoIcms,
                            analisa_retorno_daruma, indice, texto.c_str());
    } else if (marca_epson()) {
        programacao_nao_suportada();
    }
}

void programa_truncamento_impressora_fiscal() {
    inicia_programacao();
    if (marca_bematech()) {
        executa_programacao(bematech.Bematech_FI_ProgramaTruncamento, analisa_retorno_bematech);
    } else if (marca_daruma() || marca_epson()) {
        // Nothing would reach the printer, and the window would report it programmed.
        programacao_nao_suportada();
    }
}

void programa_horario_verao_impressora_fiscal() {
    inicia_programacao();
    if (marca_bematech()) {
        executa_programacao(bematech.Bematech_FI_ProgramaHorarioVerao, analisa_retorno_bematech);
    } else if (marca_daruma()) {
        executa_programacao(daruma.Daruma_FI_ProgramaHorarioVerao, analisa_retorno_daruma);
    } else if (marca_epson()) {
        executa_programacao(epson.EPSON_Config_Horario_Verao, analisa_retorno_epson);
    }
}

void programa_reducao_z_automatica(const QString& opcao) {
    programa_so_daruma(daruma.Daruma_Registry_ZAutomatica, opcao);
}

}  // namespace zx::ecf
