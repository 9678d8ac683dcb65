/*
 * Pairs the protocols of a batch reply with the batch's documents by key, then goes through the
 * documents again to sort confirmed from unconfirmed.
 */
#include "fiscal/dfe/dfe_lote.h"

#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

ResultadoDoLoteDFe AplicaProtocolosDoLoteDFe(const TRetConsReciDFe& resposta,
                                             const DocumentosDoLoteDFe& d) {
    ResultadoDoLoteDFe r;
    for (size_t i = 0; i < resposta.ProtDFe.Count(); ++i) {
        const TProtDFeCollectionItem& p = resposta.ProtDFe.ObtemItem(i);
        std::string chave = SoDigitos(p.chDFe);
        for (size_t k = 0; k < d.quantidade; ++k) {
            if (d.chave(k) != chave)
                continue;
            try {
                d.aplica(k, p);
            } catch (const EZxDFeException& e) {
                // Only EZxDFeException is held back; another exception leaves the function at
                // once, with the later protocols unapplied.
                if (r.divergencia.empty())
                    r.divergencia = e.what();
            }
            break;
        }
    }
    // This pass covers the documents rather than the protocols, so one that no protocol matched is
    // asked about too.
    for (size_t k = 0; k < d.quantidade; ++k) {
        if (d.confirmado(k))
            r.algumConfirmado = true;
        else
            r.naoConfirmados += d.resumo(k) + ws::kCRLF;
    }
    return r;
}

}  // namespace zx::fiscal
