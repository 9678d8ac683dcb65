// The operations of the NF-e component that the rest of the program calls by name.
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

// A refusal of the component: logged and raised through GeraExcecao, and raised even when the
// log handler takes it, since going on would send what the authority refuses.
[[noreturn]] void Recusa(TZxNFe& c, const std::string& mensagem) {
    c.GeraExcecao(mensagem);
    throw EZxNFeException(mensagem);
}

}  // namespace

// Made on first use and then kept, so the lote a caller fills here is the same one that
// EnviaEvento sends.
TEventoNFe& TZxNFe::EventoNFe() {
    if (!eventoNFe_)
        eventoNFe_ = std::make_unique<TEventoNFe>();
    return *eventoNFe_;
}

TCartaCorrecao& TZxNFe::CartaCorrecao() {
    if (!cartaCorrecao_)
        cartaCorrecao_ = std::make_unique<TCartaCorrecao>();
    return *cartaCorrecao_;
}

TinutNFe& TZxNFe::InutNFe() {
    if (!inutNFe_)
        inutNFe_ = std::make_unique<TinutNFe>();
    return *inutNFe_;
}

TWebServices& TZxNFe::WebServices() {
    if (!webServices_) {
        // The event batch is made before TWebServices is built on this component, so the
        // constructor already finds one.
        EventoNFe();
        webServices_ = std::make_unique<TWebServices>(*this);
    }
    return *webServices_;
}

bool TZxNFe::EnviaLoteNumero(int lote, bool imprimir, bool sincrono, bool zipado) {
    return EnviaLote(std::to_string(lote), imprimir, sincrono, zipado);
}

// Sends the loaded NF-e as one lote in a fixed order: reset of the last answers, count, signature,
// validation, sending, printing. A refused count leaves before anything is signed.
bool TZxNFe::EnviaLote(const std::string& lote, bool imprimir, bool sincrono, bool zipado) {
    TWebServices& ws = WebServices();
    ws.Recepcao.Limpa();
    ws.RetRecepcao.Limpa();
    if (NotasFiscais.Count() == 0)
        Recusa(*this, "ERRO: Nenhuma NF-e adicionada ao Lote");
    // The limit is inclusive: 50 documents go out, 51 are refused.
    if (NotasFiscais.Count() > 50)
        Recusa(*this,
               "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade "
               "atual: " +
                   std::to_string(NotasFiscais.Count()));
    // Signing changes the documents, so it comes before the validation, which then sees what will
    // be sent.
    NotasFiscais.Assina();
    NotasFiscais.Valida();
    const bool resultado = ws.EnviaLote(lote, sincrono, zipado);
    if (imprimir && DANFE()) {
        // Each document is judged by its own cStat and not by the result of the lote: with one of
        // three rejected, the other two still print.
        for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
            NotaFiscal& n = NotasFiscais.ObtemItem(i);
            if (CStatConfirmado(n.ObtemCStat()))
                n.Imprime();
        }
    }
    return resultado;
}

// Completes each event from the loaded NF-e it refers to, then sends 1 to 20 events in one lote.
// The values are written into the caller's events and stay there after the call.
bool TZxNFe::EnviaEvento(int64_t idLote) {
    TEventoNFe& lote = EventoNFe();
    TWebServices& ws = WebServices();
    if (lote.evento.Count() == 0)
        Recusa(*this, "ERRO: Nenhum Evento adicionado ao Lote");
    if (lote.evento.Count() > 20)
        Recusa(*this,
               "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade "
               "atual: " +
                   std::to_string(lote.evento.Count()));
    ws.EnvEvento.idLote = idLote;
    for (size_t i = 0; i < lote.evento.Count(); ++i) {
        TInfEvento& e = lote.evento.ObtemItem(i).infEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no NF-e loaded the event goes out as the caller filled it, apart from nSeqEvento
        // and tpAmb.
        if (NotasFiscais.Count() == 0)
            continue;
        std::string chave = SoDigitos(e.chNFe);
        NotaFiscal* nota = nullptr;
        // An event without a key belongs to the first loaded NF-e. One with a key must match a
        // loaded document, or the whole lote is refused before sending.
        if (chave.empty()) {
            nota = &NotasFiscais.ObtemItem(0);
        } else {
            // The key goes out as its digits ("NFe" + digits is the Id's form, not the key's).
            e.chNFe = chave;
            for (size_t k = 0; k < NotasFiscais.Count() && !nota; ++k)
                if (NotasFiscais.ObtemItem(k).ObtemNumID() == chave)
                    nota = &NotasFiscais.ObtemItem(k);
            // With no NF-e there is nothing to complete the event from: stop.
            if (!nota)
                Recusa(*this, "Não existe NFe com a chave [" + chave + "] carregada");
        }
        if (Apara(e.CNPJ).empty())
            e.CNPJ = nota->NFe.emit.CNPJouCPF;
        if (chave.empty())
            e.chNFe = nota->ObtemNumID();
        // A cancellation carries the protocol number of the authorization. It comes from the
        // loaded document, or from a query when that has none; the query goes by e.chNFe, which is
        // why the key is completed first.
        if (e.tpEvento == tevCancelamento && e.detEvento.nProt.empty()) {
            e.detEvento.nProt = nota->NFe.procNFe.nProt;
            if (e.detEvento.nProt.empty()) {
                TNFeConsulta& c = ws.Consulta;
                c.DefineNFeChave(e.chNFe);
                if (!c.Executa())
                    c.GeraExcecao(c.Msg);
                e.detEvento.nProt = c.nProt;
            }
        }
    }
    bool resultado = ws.EnvEvento.Executa();
    if (!resultado)
        ws.EnvEvento.GeraExcecao(ws.EnvEvento.Msg);
    // False gets here when GeraExcecao returned, as it can when the log handler takes the message.
    return resultado;
}

// Queries the given key, or each loaded NF-e when the key is empty. True means that the queries
// were made; the answer is read from Consulta, the one object that serves all documents in turn.
bool TZxNFe::ConsultaSituacao(const std::string& chave) {
    if (NotasFiscais.Count() == 0 && chave.empty())
        Recusa(*this, "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
    TNFeConsulta& c = WebServices().Consulta;
    // A given key empties the list of loaded NF-e, even when one of them has that key.
    if (!chave.empty()) {
        NotasFiscais.Clear();
        c.DefineNFeChave(chave);
        c.Executa();
        return true;
    }
    for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
        c.DefineNFeChave(NotasFiscais.ObtemItem(i).ObtemNumID());
        c.Executa();
    }
    return true;
}

bool TZxNFe::ConsultaDistribuicaoDFe(int cUFAutor, const std::string& CNPJouCPF,
                                     const std::string& ultNSU, const std::string& NSU,
                                     const std::string& chave) {
    TDistribuicaoDFe& d = WebServices().DistribuicaoDFe;
    // The object is kept between calls, so all five fields are written each time: an ultNSU or key
    // left from the last query would otherwise go out with this one.
    d.cUFAutor = cUFAutor;
    d.CNPJouCPF = CNPJouCPF;
    d.ultNSU = ultNSU;
    d.NSU = NSU;
    d.chNFe = chave;
    bool resultado = d.Executa();
    if (!resultado)
        GeraExcecao(d.Msg);
    return resultado;
}

bool TZxNFe::ConsultaDistribuicaoUltimoNSU(int cUFAutor, const std::string& CNPJouCPF,
                                           const std::string& ultNSU) {
    return ConsultaDistribuicaoDFe(cUFAutor, CNPJouCPF, ultNSU, {}, {});
}

bool TZxNFe::ConsultaDistribuicaoChave(int cUFAutor, const std::string& CNPJouCPF,
                                       const std::string& chave) {
    return ConsultaDistribuicaoDFe(cUFAutor, CNPJouCPF, {}, {}, chave);
}

}  // namespace zx::fiscal
