// The document a dead run left open on the printer, found and closed at the till's start: a
// linked voucher or a management report cut half way keeps the printer refusing every coupon.
#include "common/log_erro.h"
#include "pos/fiscal_printer/chamada_ecf.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <string>

namespace zx::ecf {

namespace {

// What a Bematech or Daruma command's status bytes say, read without the analysis's box and log:
// at start the probes are expected to be refused when nothing is open.
struct RespostaComando {
    bool respondeu = false;
    bool aceito = false;
    bool cupom_aberto = false;
};

RespostaComando le_resposta(int retorno, bool e_bematech) {
    RespostaComando r;
    if (retorno != 1) {
        // 0: no answer; a negative code: the library refused before the printer saw it.
        r.respondeu = retorno < 0 && retorno != kRetornoEntradaAusente;
        return r;
    }
    int ack = 0;
    int st1 = 0;
    int st2 = 0;
    const int lido = e_bematech ? chama(bematech.Bematech_FI_RetornoImpressora, &ack, &st1, &st2)
                                : chama(daruma.Daruma_FI_RetornoImpressora, &ack, &st1, &st2);
    if (lido == kRetornoEntradaAusente || (e_bematech && ack == 21)) {
        return r;
    }
    r.respondeu = true;
    // Bit 64 of st1 (paper near its end) does not refuse a command.
    r.aceito = (st1 & ~64) == 0 && st2 == 0;
    r.cupom_aberto = (st1 & 2) != 0;
    return r;
}

DocumentoAbertoEcf fecha_bematech_daruma() {
    const bool e_bematech = marca_bematech();
    // The linked voucher first: the card voucher is what a cut leaves open most.
    retorno_impressora_fiscal = e_bematech
                                    ? chama(bematech.Bematech_FI_FechaComprovanteNaoFiscalVinculado)
                                    : chama(daruma.Daruma_FI_FechaComprovanteNaoFiscalVinculado);
    RespostaComando r = le_resposta(retorno_impressora_fiscal, e_bematech);
    if (!r.respondeu) {
        return DocumentoAbertoEcf::SemResposta;
    }
    if (r.aceito) {
        return DocumentoAbertoEcf::Vinculado;
    }
    if (r.cupom_aberto) {
        return DocumentoAbertoEcf::CupomFiscal;
    }
    retorno_impressora_fiscal = e_bematech ? chama(bematech.Bematech_FI_FechaRelatorioGerencial)
                                           : chama(daruma.Daruma_FI_FechaRelatorioGerencial);
    r = le_resposta(retorno_impressora_fiscal, e_bematech);
    if (!r.respondeu) {
        return DocumentoAbertoEcf::SemResposta;
    }
    return r.aceito ? DocumentoAbertoEcf::Gerencial : DocumentoAbertoEcf::Nenhum;
}

// Epson tells the open document in its fiscal state (positions 13 to 16).
DocumentoAbertoEcf fecha_epson() {
    std::string impressora(16, ' ');
    std::string fiscal(16, ' ');
    std::string codigo(4, ' ');
    std::string mensagem(100, ' ');
    if (chama(epson.EPSON_Obter_Estado_ImpressoraEX, impressora.data(), fiscal.data(),
              codigo.data(), mensagem.data()) != 0) {
        return DocumentoAbertoEcf::SemResposta;
    }
    const std::string documento = fiscal.substr(12, 4);
    if (documento == "0001") {
        return DocumentoAbertoEcf::CupomFiscal;
    }
    if (documento != "0010" && documento != "0011" && documento != "0100") {
        return DocumentoAbertoEcf::Nenhum;
    }
    // Epson prints both as a management report, and closes both so.
    fecha_relatorio_gerencial();
    if (erro_impressora_fiscal) {
        return DocumentoAbertoEcf::SemResposta;
    }
    return documento == "0100" ? DocumentoAbertoEcf::Gerencial : DocumentoAbertoEcf::Vinculado;
}

}  // namespace

DocumentoAbertoEcf fecha_documento_aberto_impressora_fiscal() {
    if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
        return DocumentoAbertoEcf::Nenhum;
    }
    const bool silencio = silencia_erro_impressora;
    silencia_erro_impressora = true;
    // A voucher cut half way left the keyboard locked for the TEF manager.
    finaliza_modo_tef_impressora_fiscal();
    const DocumentoAbertoEcf documento = marca_epson() ? fecha_epson() : fecha_bematech_daruma();
    silencia_erro_impressora = silencio;
    erro_impressora_fiscal = false;
    return documento;
}

}  // namespace zx::ecf
