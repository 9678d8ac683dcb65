#pragma once
// The replies of the Bloco X services. The caller puts the reply text into the record's Leitor
// (Leitor.AtribuiArquivo) and calls LeXML: true when the reply's root element was found. Groups
// (root, lists, items) are found by their exact name; field names match in any case. Reading
// never raises: a failure gives false and keeps what was read up to then. Reading a record
// twice appends its list items again.

#include <string>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/leitor.h"
#include "pos/blocox/blocox_comum.h"

namespace zx::pos::blocox {

// Enviar, Consultar: root Resposta.
struct TRetEnvBlocoX {
    fiscal::TLeitor Leitor;
    std::string Versao;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;
    std::string Recibo;
    std::string Tipo;
    std::string Mensagem;
    std::string DataRef;
    bool LeXML();
};

// TransmitirArquivo: root Resposta.
struct TRetTransmitirBlocoX {
    fiscal::TLeitor Leitor;
    std::string Recibo;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;
    std::string Mensagem;
    bool LeXML();
};

// ConsultarProcessamentoArquivo and CancelarArquivo: root RespostaManutencao.
struct TRetConsultaArquivoBlocoX {
    fiscal::TLeitor Leitor;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    std::string Recibo;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;
    bool LeXML();
};

struct TRetCancelarBlocoX : TRetConsultaArquivoBlocoX {};

// ReprocessarArquivo: root RespostaManutencao.
struct TRetReprocessarBlocoX {
    fiscal::TLeitor Leitor;
    std::string Recibo;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;
    bool LeXML();
};

// DownloadArquivo: root RespostaDownloadArquivo.
struct TRetDownloadBlocoX {
    fiscal::TLeitor Leitor;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    std::string Recibo;
    std::string Arquivo;
    bool LeXML();
};

struct TRetArquivoBlocoX {
    std::string Recibo;
    std::string HashArquivo;
    std::string NumeroFabricacaoEcf;
    TDateTime DataReferencia;
    TDateTime DataHoraRecepcao;
    TDateTime DataHoraProcessamento;
    int TipoRecepcaoCod = 0;
    std::string TipoRecepcaoStr;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr;
};
using TRetArquivoBlocoXCollection = TListaBlocoX<TRetArquivoBlocoX>;

// ListarArquivos: root RespostaListarArquivos, list Arquivos / Arquivo.
struct TRetListarBlocoX {
    fiscal::TLeitor Leitor;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    std::string IE;
    TRetArquivoBlocoXCollection Arquivos;
    bool LeXML();
};

struct TRetEventoBlocoX {
    TDateTime DataHora;
    int Codigo = 0;
    std::string Descricao;
    std::string Motivo;
};
using TRetEventoBlocoXCollection = TListaBlocoX<TRetEventoBlocoX>;

// ConsultarHistoricoArquivo: root RespostaConsultarHistoricoArquivo, list Eventos / Evento.
struct TRetConsHistBlocoX {
    fiscal::TLeitor Leitor;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    std::string Recibo;
    TRetEventoBlocoXCollection Eventos;
    bool LeXML();
};

struct TRetReciboBlocoX {
    std::string Recibo;
};
using TRetReciboBlocoXCollection = TListaBlocoX<TRetReciboBlocoX>;

struct TRetAvisoBlocoX {
    int Codigo = 0;
    std::string Descricao;
};
using TRetAvisoBlocoXCollection = TListaBlocoX<TRetAvisoBlocoX>;

struct TRetPendenciaBlocoX {
    int Codigo = 0;
    std::string Descricao;
    int Quantidade = 0;
    TRetReciboBlocoXCollection Recibos;
};
using TRetPendenciaBlocoXCollection = TListaBlocoX<TRetPendenciaBlocoX>;

struct TRetECFBlocoX {
    int QuantidadeAvisos = 0;
    int QuantidadePendencias = 0;
    std::string NumeroFabricacaoEcf;
    std::string SituacaoPafEcfStr;
    int SituacaoPafEcfCod = 0;
    TRetAvisoBlocoXCollection Avisos;
    TRetPendenciaBlocoXCollection Pendencias;
};
using TRetECFBlocoXCollection = TListaBlocoX<TRetECFBlocoX>;

struct TRetConsPendContrReducoesZBlocoX {
    TRetECFBlocoXCollection ECFs;
};

struct TRetConsPendContrEstoqueBlocoX {
    TDateTime DataReferencia;
    TRetPendenciaBlocoXCollection Pendencias;
    TRetAvisoBlocoXCollection Avisos;
};

class TRetConsPendContrEstoqueBlocoXCollection
    : public TListaBlocoX<TRetConsPendContrEstoqueBlocoX> {
public:
    int QuantidadePendencias = 0;
    int QuantidadeAvisos = 0;
};

// ConsultarPendenciasContribuinte: root RespostaConsultarPendenciasContribuinte.
struct TRetConsPendContribuinteBlocoX {
    std::string IE;
    fiscal::TLeitor Leitor;
    TDateTime DataInicioObrigacao;
    int SituacaoOperCod = 0;
    bool TransmiteEstoque = false;
    std::string SituacaoOperStr;
    TRetConsPendContrReducoesZBlocoX ReducoesZ;
    TRetConsPendContrEstoqueBlocoXCollection Estoques;
    bool LeXML();
};

struct TRetEstabelecimentoBlocoX {
    std::string IE;
    int QuantidadeAvisos = 0;
    int QuantidadePendencias = 0;
    TDateTime DataInicioObrigacao;
    bool TransmiteEstoque = false;
    std::string NomeEmpresarial;
};
using TRetEstabelecimentoBlocoXCollection = TListaBlocoX<TRetEstabelecimentoBlocoX>;

// ConsultarPendenciasDesenvolvedorPafEcf: root RespostaConsultarPendenciasDesenvolvedorPafEcf.
struct TRetConsPendDesenvolvedorPafEcfBlocoX {
    fiscal::TLeitor Leitor;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;
    TRetEstabelecimentoBlocoXCollection Estabelecimentos;
    bool LeXML();
};

// The reply's Boolean: missing, empty or unreadable text is true; "true"/"false" in any case,
// or a number (0 false).
bool TextoParaBooleanoBlocoX(const std::string& texto);

}  // namespace zx::pos::blocox
