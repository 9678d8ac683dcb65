#include "pos/blocox/blocox_retornos.h"

#include <cctype>
#include <charconv>
#include <exception>

namespace zx::pos::blocox {

namespace retornos_blocox {

using fiscal::TLeitor;

std::string Texto(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fiscal::fcTexto, tag).Texto();
}
int Inteiro(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fiscal::fcInteiro, tag).Inteiro();
}
TDateTime Data(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fiscal::fcData, tag).DataHora();
}
TDateTime DataHora(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fiscal::fcDataHora, tag).DataHora();
}

// The reader from its whole text, the root extracted at level 1; false without the root.
bool AbreRaiz(TLeitor& l, std::string_view raiz) {
    l.AtribuiGrupo(l.Arquivo());
    return !l.ExtraiGrupo(1, raiz).empty();
}

void LeOperacao(const TLeitor& l, int& cod, std::string& str) {
    cod = Inteiro(l, "SituacaoOperacaoCodigo");
    str = Texto(l, "SituacaoOperacaoDescricao");
}

void LeProcessamento(const TLeitor& l, int& cod, std::string& str) {
    cod = Inteiro(l, "SituacaoProcessamentoCodigo");
    str = Texto(l, "SituacaoProcessamentoDescricao");
}

// The list group at `nivel` and each of its items at the level below; `le` reads one item
// from the group extracted last.
template <class F>
void LeLista(TLeitor& l, int nivel, std::string_view lista, std::string_view item, F le) {
    if (l.ExtraiGrupo(nivel, lista).empty())
        return;
    for (int n = 1; !l.ExtraiGrupo(nivel + 1, item, {}, n).empty(); ++n)
        le();
}

void LeAvisos(TLeitor& l, int nivel, TRetAvisoBlocoXCollection& avisos) {
    LeLista(l, nivel, "Avisos", "Aviso", [&] {
        TRetAvisoBlocoX& a = avisos.New();
        a.Codigo = Inteiro(l, "Codigo");
        a.Descricao = Texto(l, "Descricao");
    });
}

void LePendencias(TLeitor& l, int nivel, TRetPendenciaBlocoXCollection& pendencias) {
    LeLista(l, nivel, "Pendencias", "Pendencia", [&] {
        TRetPendenciaBlocoX& p = pendencias.New();
        p.Codigo = Inteiro(l, "Codigo");
        p.Descricao = Texto(l, "Descricao");
        p.Quantidade = Inteiro(l, "Quantidade");
        LeLista(l, nivel + 2, "Recibos", "Recibo",
                [&] { p.Recibos.New().Recibo = Texto(l, "Recibo"); });
    });
}

template <class F>
bool Le(TLeitor& l, std::string_view raiz, F le) {
    try {
        if (!AbreRaiz(l, raiz))
            return false;
        le();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The three maintenance replies share their root and fields.
template <class R>
bool LeManutencao(R& r) {
    return Le(r.Leitor, "RespostaManutencao", [&] {
        LeOperacao(r.Leitor, r.SituacaoOperCod, r.SituacaoOperStr);
        r.Recibo = Texto(r.Leitor, "Recibo");
        LeProcessamento(r.Leitor, r.SituacaoProcCod, r.SituacaoProcStr);
    });
}

}  // namespace retornos_blocox

using namespace retornos_blocox;

bool TextoParaBooleanoBlocoX(const std::string& texto) {
    std::string t(fiscal::Apara(texto));
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    double n = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    if (!t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size())
        return n != 0;
    return true;
}

bool TRetEnvBlocoX::LeXML() {
    return Le(Leitor, "Resposta", [&] {
        Versao = Leitor.LeAtributo("Versao", "Resposta");
        LeProcessamento(Leitor, SituacaoProcCod, SituacaoProcStr);
        Recibo = Texto(Leitor, "Recibo");
        Tipo = Texto(Leitor, "Tipo");
        Mensagem = Texto(Leitor, "Mensagem");
        DataRef = Texto(Leitor, "DataReferencia");
    });
}

bool TRetTransmitirBlocoX::LeXML() {
    return Le(Leitor, "Resposta", [&] {
        Recibo = Texto(Leitor, "Recibo");
        LeProcessamento(Leitor, SituacaoProcCod, SituacaoProcStr);
        Mensagem = Texto(Leitor, "Mensagem");
    });
}

bool TRetConsultaArquivoBlocoX::LeXML() {
    return LeManutencao(*this);
}

bool TRetReprocessarBlocoX::LeXML() {
    return LeManutencao(*this);
}

bool TRetDownloadBlocoX::LeXML() {
    return Le(Leitor, "RespostaDownloadArquivo", [&] {
        LeOperacao(Leitor, SituacaoOperCod, SituacaoOperStr);
        Recibo = Texto(Leitor, "Recibo");
        Arquivo = Texto(Leitor, "Arquivo");
    });
}

bool TRetListarBlocoX::LeXML() {
    return Le(Leitor, "RespostaListarArquivos", [&] {
        LeOperacao(Leitor, SituacaoOperCod, SituacaoOperStr);
        IE = Texto(Leitor, "IE");
        LeLista(Leitor, 2, "Arquivos", "Arquivo", [&] {
            TRetArquivoBlocoX& a = Arquivos.New();
            a.Recibo = Texto(Leitor, "Recibo");
            a.HashArquivo = Texto(Leitor, "HashArquivo");
            a.NumeroFabricacaoEcf = Texto(Leitor, "NumeroFabricacaoEcf");
            a.DataReferencia = Data(Leitor, "DataReferencia");
            a.DataHoraRecepcao = DataHora(Leitor, "DataHoraRecepcao");
            a.DataHoraProcessamento = DataHora(Leitor, "DataHoraProcessamento");
            a.TipoRecepcaoCod = Inteiro(Leitor, "TipoRecepcaoCodigo");
            a.TipoRecepcaoStr = Texto(Leitor, "TipoRecepcaoDescricao");
            LeProcessamento(Leitor, a.SituacaoProcCod, a.SituacaoProcStr);
        });
    });
}

bool TRetConsHistBlocoX::LeXML() {
    return Le(Leitor, "RespostaConsultarHistoricoArquivo", [&] {
        LeOperacao(Leitor, SituacaoOperCod, SituacaoOperStr);
        Recibo = Texto(Leitor, "Recibo");
        LeLista(Leitor, 2, "Eventos", "Evento", [&] {
            TRetEventoBlocoX& e = Eventos.New();
            e.Codigo = Inteiro(Leitor, "Codigo");
            e.Motivo = Texto(Leitor, "Motivo");
            e.Descricao = Texto(Leitor, "Descricao");
            e.DataHora = DataHora(Leitor, "DataHora");
        });
    });
}

bool TRetConsPendContribuinteBlocoX::LeXML() {
    return Le(Leitor, "RespostaConsultarPendenciasContribuinte", [&] {
        IE = Texto(Leitor, "IE");
        LeOperacao(Leitor, SituacaoOperCod, SituacaoOperStr);
        DataInicioObrigacao = Data(Leitor, "DataInicioObrigacao");
        TransmiteEstoque = TextoParaBooleanoBlocoX(Texto(Leitor, "TransmiteEstoque"));
        LeLista(Leitor, 2, "ReducoesZ", "Ecf", [&] {
            TRetECFBlocoX& e = ReducoesZ.ECFs.New();
            e.NumeroFabricacaoEcf = Texto(Leitor, "NumeroFabricacaoEcf");
            e.SituacaoPafEcfCod = Inteiro(Leitor, "SituacaoPafEcfCodigo");
            e.SituacaoPafEcfStr = Texto(Leitor, "SituacaoPafEcfDescricao");
            e.QuantidadePendencias = Inteiro(Leitor, "QuantidadePendencias");
            e.QuantidadeAvisos = Inteiro(Leitor, "QuantidadeAvisos");
            LePendencias(Leitor, 4, e.Pendencias);
            LeAvisos(Leitor, 4, e.Avisos);
        });
        if (!Leitor.ExtraiGrupo(2, "Estoques").empty()) {
            Estoques.QuantidadePendencias = Inteiro(Leitor, "QuantidadePendencias");
            Estoques.QuantidadeAvisos = Inteiro(Leitor, "QuantidadeAvisos");
        }
        LeLista(Leitor, 2, "Estoques", "Estoque", [&] {
            TRetConsPendContrEstoqueBlocoX& e = Estoques.New();
            e.DataReferencia = Data(Leitor, "DataReferencia");
            LePendencias(Leitor, 4, e.Pendencias);
            LeAvisos(Leitor, 4, e.Avisos);
        });
    });
}

bool TRetConsPendDesenvolvedorPafEcfBlocoX::LeXML() {
    return Le(Leitor, "RespostaConsultarPendenciasDesenvolvedorPafEcf", [&] {
        LeOperacao(Leitor, SituacaoOperCod, SituacaoOperStr);
        LeLista(Leitor, 1, "Estabelecimentos", "Estabelecimento", [&] {
            TRetEstabelecimentoBlocoX& e = Estabelecimentos.New();
            e.IE = Texto(Leitor, "IE");
            e.NomeEmpresarial = Texto(Leitor, "NomeEmpresarial");
            e.DataInicioObrigacao = Data(Leitor, "DatainicioObrigacao");
            e.TransmiteEstoque = TextoParaBooleanoBlocoX(Texto(Leitor, "TransmiteEstoque"));
            e.QuantidadePendencias = Inteiro(Leitor, "QuantidadePendencias");
            e.QuantidadeAvisos = Inteiro(Leitor, "QuantidadeAvisos");
        });
    });
}

}  // namespace zx::pos::blocox
