#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal {

// The names one kind of document gives its protocol: protCTe/chCTe, protMDFe/chMDFe.
struct NomesProtocoloDFe {
    std::string_view protocolo;  // "protCTe"
    std::string_view chave;      // "chCTe"
    std::string_view documento;  // "CTe", for the alert tags
};

// The protocol fields of an authorised document.
struct CamposProtocoloDFe {
    std::string_view versao, Id;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string_view verAplic, chave;
    TDateTime dhRecbto;
    std::string_view UF;    // whose zone offset dhRecbto carries
    std::string_view fuso;  // the offset dhRecbto was read with, kept instead when given
    std::string_view nProt, digVal;
    int cStat = 0;
    std::string_view xMotivo;
    int cMsg = 0;
    std::string_view xMsg;
};

// The text between the first `abre` and the next `fecha`; empty when either is missing.
std::string_view EntreDFe(std::string_view texto, std::string_view abre, std::string_view fecha);
// "<nome>" + the text between the first <nome> and </nome> + "</nome>".
std::string ExtraiTagDFe(std::string_view nome, std::string_view texto);
// The protocol written from its fields: the authority's texts escaped, dhRecbto with the zone
// offset the layouts require.
std::string ProtocoloDosCamposDFe(const NomesProtocoloDFe& n, const CamposProtocoloDFe& c);
// The protocol group of `chave` in a batch result, copied unchanged; nProt takes its number.
// Each group of the key without a number leaves an alert, cleared once one has it.
std::string ProtocoloDoReciboDFe(const NomesProtocoloDFe& n, std::string_view texto,
                                 std::string_view chave, std::string& nProt, TGerador& g);
// The protocol rebuilt from a situation reply (the cancellation's data for a 101).
std::string ProtocoloDaSituacaoDFe(const NomesProtocoloDFe& n, std::string_view texto,
                                   std::string_view versao);
// The UTC offset ("-02:00") the first `tag` of a text carries; empty when it carries none.
std::string FusoDoCampoDFe(std::string_view texto, std::string_view tag);
// The Id attribute of the first <infProt of a text, either quote.
std::string IdDoInfProtDFe(std::string_view parte);
// The processed event (procEventoCTe, procEventoMDFe): the signed request's event and signature
// and the authority's result, each as its own text, under the service's version.
std::string MontaProcEventoDFe(std::string_view documento, std::string_view ns,
                               std::string_view versao, std::string_view pedidoAssinado,
                               std::string_view infEventoResposta);
// The element from the first "<nome" (not a longer name) to the next "</nome>".
std::string ElementoDFe(std::string_view xml, std::string_view nome);
// A whole file, bounded in size; false when it cannot be read.
bool LeArquivoDFe(const std::string& nome, std::string& texto);
// Every occurrence of `de`, in any letter case, replaced by `para`.
std::string TrocaSemCaixaDFe(std::string_view texto, std::string_view de, std::string_view para);
// The processed document and the events of a situation answer in one text (CTeDFe, MDFeDFe):
// the content of the `raizProc` element of `processado` inside proc<sigla>, then the answer from
// its first procEvento<sigla> up to the close of `raizResposta`; empty when it lists no event.
std::string DocumentoComEventosDFe(std::string_view sigla, std::string_view raizProc,
                                   std::string_view processado, std::string_view resposta,
                                   std::string_view raizResposta, std::string_view versao);

// An event's Id: "ID", its code, the key's digits and the sequence in two digits at least. A
// sequence above 99 keeps its number (and the writer's size alert), never a cut one.
std::string IdDoEventoDFe(std::string_view codigo, std::string_view chave, int nSeqEvento);

}  // namespace zx::fiscal
