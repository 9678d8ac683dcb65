#pragma once
// The service frame, batch result, receipt query, event sending and generic send that the
// CT-e and the MDF-e share. The frame takes the document's traits `D`; the services take the
// document's frame `F` (whose `Tracos` are its traits). The traits give:
//   types      Componente, Configuracoes, Etapa, Layout, Excecao, Documento,
//              Evento (the batch), RetEvento (its reader), RetInfEvento (one result)
//   constants  Ocioso (the idle stage), Cabecalho, Corpo (SOAP elements), Sigla ("CTe"),
//              RaizEvento ("eventoCTe"), ResultadoRetRecepcao, ResultadoEvento
//   functions  Namespace(), DefineEtapa(c, e), Lista(c) (Count/ObtemItem), Ambiente(doc),
//              Eventos(c), ChaveDoEvento(inf), ChaveDoResultado(ret),
//              GuardaResultado(dest, ret, proc, arquivo) (the result and its procEvento),
//              Numero(doc) and NaoConfirmados (the heading of the unconfirmed list),
//              SiglaStatus, ResultadoStatus and EmOperacao(cStat) (the service status)
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fiscal/dfe/dfe_lote.h"
#include "fiscal/dfe/dfe_mensagens.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/dfe/dfe_webservice.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

inline constexpr const char* kAmbienteDiferenteDFe =
    "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
    "(Configuracoes.WebServices.Ambiente)";

// The namespace a service's header and body live in, from its SOAP action: the authority's
// WSDL declares cteCabecMsg/mdfeCabecMsg in the service's namespace, which is the action
// without its operation ("…/wsdl/MDFeStatusServico/mdfeStatusServicoMDF" ->
// "…/wsdl/MDFeStatusServico"). An action that names no operation is the namespace itself.
inline std::string NamespaceDaAcao(const std::string& acao) {
    size_t wsdl = acao.find("/wsdl/");
    if (wsdl == std::string::npos)
        return acao;
    size_t barra = acao.find('/', wsdl + 6);
    return barra == std::string::npos ? acao : acao.substr(0, barra);
}

// The digits of an access key, which must form a valid key.
template <class Excecao>
std::string DigitosDaChaveValida(const std::string& chave) {
    std::string digitos = SoDigitos(chave);
    if (!ValidaChaveAcesso(digitos))
        throw Excecao("Chave \"" + chave + "\" inválida.");
    return digitos;
}

// Rewrites the document's file once it holds its protocol: the file it came from, and the
// default name when that is another.
template <class Documento>
void GravaDocumentoProcessado(TZxDFe& componente, Documento& d) {
    std::string regravado;
    if (!d.NomeArq.empty() && std::filesystem::exists(d.NomeArq)) {
        componente.GravaArquivo(d.NomeArq, d.XMLOriginal, {}, true);
        regravado = d.NomeArq;
    }
    if (d.CalculaNomeArquivoCompleto() != regravado)
        d.GravaXML();
}

// The frame of one document kind's services: its header and body elements, the component's
// stage while the call runs, and refused requests kept from leaving.
template <class D>
class TDFeServico : public TDFeWebService {
public:
    using Componente_t = typename D::Componente;
    using Configuracoes_t = typename D::Configuracoes;
    using Etapa_t = typename D::Etapa;
    using Layout_t = typename D::Layout;
    using Tracos = D;

    TDFeServico(Componente_t& componente, Etapa_t etapa, Layout_t layout)
        : TDFeWebService(componente),
          ComponenteDF(componente),
          ConfiguracoesDF(componente.Configuracoes()),
          EtapaDF(etapa),
          LayoutDF(layout) {
        ElementoCabecalho = D::Cabecalho;
        ElementoCorpo = D::Corpo;
    }
    Componente_t& ComponenteDF;
    Configuracoes_t& ConfiguracoesDF;
    Etapa_t EtapaDF;
    Layout_t LayoutDF;

    void Limpa() override {
        TDFeWebService::Limpa();
        recusado_ = false;
    }

protected:
    void Inicializa() override {
        TDFeWebService::Inicializa();
        D::DefineEtapa(ComponenteDF, EtapaDF);
    }
    void Finaliza() override { D::DefineEtapa(ComponenteDF, D::Ocioso); }
    // A refused request never leaves the machine, whoever took the message.
    void EnviaDados() override {
        if (!recusado_)
            TDFeWebService::EnviaDados();
    }
    // Service namespace and action from the WSDL names.
    void DefineServico(const std::string& servico, const std::string& operacao) {
        Servico = ObtemNamespaceWsdl() + servico;
        SoapAction = Servico + "/" + operacao;
    }
    // Reports a refusal through the component and keeps the request from leaving.
    void Recusa(const std::string& mensagem) {
        recusado_ = true;
        ComponenteDF.GeraExcecao(mensagem);
    }
    // The first loaded document (null when none); one of another environment is refused.
    typename D::Documento* PrimeiroDocumento() {
        auto& lista = D::Lista(ComponenteDF);
        if (lista.Count() == 0)
            return nullptr;
        typename D::Documento& d = lista.ObtemItem(0);
        if (D::Ambiente(d) != ConfiguracoesDF.WebServices().Ambiente)
            throw typename D::Excecao(kAmbienteDiferenteDFe);
        return &d;
    }
    std::string AtributoNamespace() const { return "xmlns=\"" + std::string(D::Namespace()) + "\""; }
    bool recusado_ = false;
};

// The service status: the authority's answer, and the wait before a batch result taken from
// its mean time when the configuration asks for that.
template <class F>
class TDFeStatusServicoBase : public F {
    using Base = F;
    using D = typename F::Tracos;

public:
    using Base::Base;
    std::string versao, verAplic, xMotivo, xObs;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, tMed = 0;
    TDateTime dhRecbto, dhRetorno;

    void Limpa() override {
        Base::Limpa();
        this->NomeArqEnvio = "ped-sta";
        this->NomeArqResposta = "sta";
        versao.clear();
        verAplic.clear();
        xMotivo.clear();
        xObs.clear();
        cStat = tMed = 0;
        dhRecbto = dhRetorno = TDateTime();
        tpAmb = this->ConfiguracoesDF.WebServices().Ambiente;
        cUF = this->ConfiguracoesDF.WebServices().UFCodigo();
    }

protected:
    void DefinirDadosMsg() override {
        TConsStatServ m(this->VersaoServico, this->AtributoNamespace(), D::SiglaStatus, false);
        this->AplicaOpcoesGerador(m.Gerador.Opcoes);
        m.tpAmb = this->ConfiguracoesDF.WebServices().Ambiente;
        m.GeraXML();
        this->DadosMsg = m.Gerador.ArquivoFormatoXML;
    }

    bool TratarResposta() override {
        this->ExtraiResposta({D::ResultadoStatus});
        this->VerificaResposta();
        TRetConsStatServ r(D::SiglaStatus);
        r.Leitor.AtribuiArquivo(this->RespostaXML);
        r.LeXML();
        versao = r.versao;
        tpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        cUF = r.cUF;
        dhRecbto = r.dhRecbto;
        tMed = r.tMed;
        dhRetorno = r.dhRetorno;
        xObs = r.xObs;
        this->Msg = xMotivo + ws::kCRLF + xObs;
        TWebServicesConf& w = this->ConfiguracoesDF.WebServices();
        if (w.AjustaAguardaConsultaRet)
            w.AguardarConsultaRet = static_cast<unsigned>(tMed) * 1000;
        return D::EmOperacao(cStat);
    }

    std::string MontaMsgLog() override {
        using ws::Linha;
        return Linha("Versão Layout: ", versao) +
               Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
               Linha("Versão Aplicativo: ", verAplic) +
               Linha("Status Código: ", std::to_string(cStat)) +
               Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
               Linha("Recebimento: ", ws::DataHoraDMA(dhRecbto)) +
               Linha("Tempo Médio: ", std::to_string(tMed)) +
               Linha("Retorno: ", ws::DataHoraDMA(dhRetorno)) + Linha("Observação: ", xObs);
    }

    std::string MontaMsgErro(const std::exception&) override {
        return std::string("WebService Consulta Status serviço:") + ws::kCRLF +
               "- Inativo ou Inoperante tente novamente.";
    }
};

// The result of a batch, asked for while the authority answers 105; once processed, every
// protocol goes to the loaded document of its key.
template <class F>
class TDFeRetRecepcaoServico : public F {
    using Base = F;
    using D = typename F::Tracos;

public:
    TDFeRetRecepcaoServico(typename Base::Componente_t& c, typename Base::Etapa_t etapa,
                           typename Base::Layout_t layout)
        : Base(c, etapa, layout) {
        Espera = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    }
    std::string versao, verAplic, xMotivo, xMsg;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0, cUF = 0, cMsg = 0;
    std::unique_ptr<TRetConsReciDFe> RetornoRecibo;
    // The waits of the polling, in milliseconds; tests put a clock of their own here.
    std::function<void(unsigned)> Espera;

    void Limpa() override {
        Base::Limpa();
        this->NomeArqEnvio = "ped-rec";
        this->NomeArqResposta = "pro-rec";
        versao.clear();
        verAplic.clear();
        xMotivo.clear();
        xMsg.clear();
        cStat = cMsg = 0;
        tpAmb = this->ConfiguracoesDF.WebServices().Ambiente;
        cUF = this->ConfiguracoesDF.WebServices().UFCodigo();
        // The documents keep the protocols they were given until a new answer replaces them:
        // an authorised document never loses its authorisation to a repeated query.
        RetornoRecibo = std::make_unique<TRetConsReciDFe>(D::Sigla);
    }

    bool Executa() override {
        struct Ocioso {
            typename Base::Componente_t& c;
            ~Ocioso() { D::DefineEtapa(c, D::Ocioso); }
        } ocioso{this->ComponenteDF};
        D::DefineEtapa(this->ComponenteDF, this->EtapaDF);
        ConsultaEnquantoProcessa(this->ConfiguracoesDF.WebServices(), Espera,
                                 [this] { return TDFeWebService::Executa(); });
        if (cStat != 104)
            return false;
        return TrataProtocolos();
    }

protected:
    // The receipt asked for.
    virtual const std::string& ReciboConsultado() const = 0;
    // Gives a document its protocol; raises on a digest mismatch.
    virtual void AplicaProtocoloDoLote(typename D::Documento& d, const TProtDFeCollectionItem& p) = 0;
    // Keeps the first protocol's key and number.
    virtual void GuardaPrimeiroProtocolo(const TProtDFeCollectionItem& p) = 0;

    void DefinirDadosMsg() override {
        TConsReciDFe m(this->VersaoServico, this->AtributoNamespace(), D::Sigla);
        this->AplicaOpcoesGerador(m.Gerador.Opcoes);
        m.tpAmb = this->ConfiguracoesDF.WebServices().Ambiente;
        m.nRec = ReciboConsultado();
        m.GeraXML();
        this->DadosMsg = m.Gerador.ArquivoFormatoXML;
    }

    bool TratarResposta() override {
        this->ExtraiResposta({D::ResultadoRetRecepcao});
        this->VerificaResposta();
        TRetConsReciDFe& r = *RetornoRecibo;
        r.Leitor.AtribuiArquivo(this->RespostaXML);
        r.LeXML();
        versao = r.versao;
        tpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        cUF = r.cUF;
        xMotivo = r.xMotivo;
        cMsg = r.cMsg;
        xMsg = r.xMsg;
        this->Msg = xMotivo;
        return cStat == 105;
    }

    std::string MontaMsgLog() override {
        using ws::Linha;
        return Linha("Versão Layout: ", versao) +
               Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
               Linha("Versão Aplicativo: ", verAplic) + Linha("Recibo: ", ReciboConsultado()) +
               Linha("Status Código: ", std::to_string(cStat)) +
               Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
               Linha("cMsg: ", std::to_string(cMsg)) + Linha("xMsg: ", xMsg);
    }

    std::string ObtemPrefixoArquivo() override { return std::string(Apara(ReciboConsultado())); }

    bool TrataProtocolos() {
        TRetConsReciDFe& r = *RetornoRecibo;
        if (r.ProtDFe.Count() > 0) {
            this->Msg = r.ProtDFe.ObtemItem(0).xMotivo;
            xMotivo = this->Msg;
        }
        auto& lista = D::Lista(this->ComponenteDF);
        DocumentosDoLoteDFe docs;
        docs.quantidade = lista.Count();
        docs.chave = [&](size_t i) { return lista.ObtemItem(i).NumID(); };
        docs.aplica = [&](size_t i, const TProtDFeCollectionItem& p) {
            AplicaProtocoloDoLote(lista.ObtemItem(i), p);
        };
        docs.confirmado = [&](size_t i) { return lista.ObtemItem(i).Confirmado(); };
        docs.resumo = [&](size_t i) {
            auto& d = lista.ObtemItem(i);
            return std::to_string(D::Numero(d)) + "->" + std::to_string(d.cStat()) + "-" +
                   d.Msg();
        };
        ResultadoDoLoteDFe res = AplicaProtocolosDoLoteDFe(r, docs);
        if (!res.naoConfirmados.empty())
            this->Msg = std::string(D::NaoConfirmados) + ws::kCRLF + res.naoConfirmados;
        if (r.ProtDFe.Count() > 0) {
            GuardaPrimeiroProtocolo(r.ProtDFe.ObtemItem(0));
            cStat = r.ProtDFe.ObtemItem(0).cStat;
        }
        if (!res.divergencia.empty())
            throw typename D::Excecao(res.divergencia);
        return res.algumConfirmado;
    }
};

// The same query once, leaving the documents alone: success is a processed batch (104).
template <class RetRecepcao>
class TDFeReciboServico : public RetRecepcao {
public:
    using RetRecepcao::RetRecepcao;
    bool Executa() override { return TDFeWebService::Executa(); }

protected:
    bool TratarResposta() override {
        RetRecepcao::TratarResposta();
        return this->cStat == 104;
    }
    std::string ObtemPrefixoArquivo() override { return TDFeWebService::ObtemPrefixoArquivo(); }
};

// Sends event `Indice` of the component's batch in a request of its own, signed and validated
// first; a registered event becomes its processed event, saved under the digits of its Id.
template <class F>
class TDFeEnvEventoServico : public F {
    using Base = F;
    using D = typename F::Tracos;

public:
    using Base::Base;
    int idLote = 0;
    size_t Indice = 0;
    int cStat = 0;
    std::string xMotivo, CNPJ;
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::unique_ptr<typename D::RetEvento> RetornoEvento;

    void Limpa() override {
        Base::Limpa();
        this->NomeArqEnvio = "ped-eve";
        this->NomeArqResposta = "eve";
        cStat = 0;
        xMotivo.clear();
        CNPJ.clear();
        tpAmb = this->ConfiguracoesDF.WebServices().Ambiente;
        RetornoEvento = std::make_unique<typename D::RetEvento>();
    }

protected:
    // The event as it goes: environment, organ and fixed texts.
    virtual void PreparaEvento(typename D::Evento& lote, typename D::InfEvento& inf) = 0;
    // The schema of the whole signed event, and of its detail group (empty: none to check).
    virtual std::string SchemaDoPedido() = 0;
    virtual std::string SchemaDoDetalhe(TdfeTipoEvento tipo) = 0;
    virtual std::string GrupoDoDetalhe(TdfeTipoEvento tipo) = 0;
    // The folder of the events of a type and CNPJ: the processed event and the call's files.
    virtual std::string PastaDoEvento(TdfeTipoEvento tipo, const std::string& CNPJ) = 0;
    // The answer's codes that register the event.
    virtual bool Registrado(int cStat) const { return cStat == 135 || cStat == 136; }
    virtual std::string VersaoDoProcesso() { return this->VersaoServico; }

    typename D::EventoItem& EventoAtual() {
        auto& lote = D::Eventos(this->ComponenteDF);
        if (Indice >= lote.Evento.size())
            throw typename D::Excecao("Nenhum Evento adicionado ao Lote");
        return lote.Evento[Indice];
    }

    void DefinirDadosMsg() override {
        typename D::EventoItem& fonte = EventoAtual();
        typename D::Evento copia;
        copia.idLote = idLote;
        typename D::EventoItem item;
        item.InfEvento = fonte.InfEvento;
        item.InfEvento.tpAmb = tpAmb;
        PreparaEvento(copia, item.InfEvento);
        copia.Evento.push_back(std::move(item));
        this->AplicaOpcoesGerador(copia.Gerador.Opcoes);
        copia.GeraXML(0);
        fonte.InfEvento.Id = copia.Evento[0].InfEvento.Id;
        this->AssinaDadosMsg(ConverteXMLParaUTF8(copia.Gerador.ArquivoFormatoXML), D::RaizEvento,
                             "infEvento", "Falha ao assinar o Envio de Evento ");
        this->DadosMsg = ws::SemDeclaracao(this->DadosMsg);
        if (this->recusado_ || this->DadosMsg.empty())
            return;
        std::string msg;
        if (!this->ComponenteDF.ProvedorSSL().Validar(this->DadosMsg, SchemaDoPedido(), msg))
            throw typename D::Excecao("Falha na validação dos dados do Evento: " + msg);
        TdfeTipoEvento tipo = fonte.InfEvento.tpEvento;
        std::string grupo = GrupoDoDetalhe(tipo);
        std::string schema = grupo.empty() ? std::string() : SchemaDoDetalhe(tipo);
        if (schema.empty())
            return;
        std::string detalhe(
            Apara(EntreDFe(this->DadosMsg, "<" + grupo + ">", "</" + grupo + ">")));
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + grupo + " " +
                          this->AtributoNamespace() + ">" + detalhe + "</" + grupo + ">";
        if (!this->ComponenteDF.ProvedorSSL().Validar(xml, schema, msg))
            throw typename D::Excecao("Falha na validação dos dados do Evento: " + msg);
    }

    bool TratarResposta() override {
        if (this->recusado_)
            return false;
        D::Eventos(this->ComponenteDF).idLote = idLote;
        this->ExtraiResposta({D::ResultadoEvento});
        this->VerificaResposta();
        typename D::RetEvento& r = *RetornoEvento;
        r.Leitor.AtribuiArquivo(this->RespostaXML);
        r.LeXML();
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        tpAmb = r.tpAmb;
        this->Msg = xMotivo;
        if (!Registrado(cStat))
            return false;
        typename D::EventoItem& item = EventoAtual();
        for (auto& res : r.retEvento) {
            if (D::ChaveDoResultado(res) != D::ChaveDoEvento(item.InfEvento))
                continue;
            // Built from the texts as they came: values stay escaped as the authority sent them.
            std::string proc = MontaProcEventoDFe(D::Sigla, D::Namespace(), VersaoDoProcesso(),
                                                  this->DadosMsg, D::XMLDoResultado(res));
            std::string arquivo;
            if (this->ConfiguracoesDF.Arquivos().Salvar) {
                std::string pasta = PastaDoEvento(item.InfEvento.tpEvento, item.InfEvento.CNPJ);
                if (!pasta.empty() && pasta.back() != '/')
                    pasta += '/';
                std::string nome = SoDigitos(item.InfEvento.Id) + "-procEvento" +
                                   std::string(D::Sigla) + ".xml";
                this->ComponenteDF.GravaArquivo(nome, proc, pasta, true);
                arquivo = pasta + nome;
            }
            D::GuardaResultado(item.RetInfEvento, res, proc, arquivo);
            break;
        }
        return true;
    }

    std::string MontaMsgLog() override {
        using ws::Linha;
        std::string s = Linha("Versão Layout: ", RetornoEvento->versao) +
                        Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
                        Linha("Versão Aplicativo: ", D::VersaoAplicativo(*RetornoEvento)) +
                        Linha("Status Código: ", std::to_string(cStat)) +
                        Linha("Status Descrição: ", xMotivo);
        if (!RetornoEvento->retEvento.empty())
            s += Linha("Recebimento: ", ws::DataHoraDMA(RetornoEvento->retEvento[0].dhRegEvento));
        return s;
    }

    std::string ObtemPrefixoArquivo() override { return std::to_string(idLote); }

    // The call's files go with the events, not into PathSalvar.
    std::string PastaDasChamadas() {
        auto& lote = D::Eventos(this->ComponenteDF);
        return PastaDoEvento(Indice < lote.Evento.size() ? lote.Evento[Indice].InfEvento.tpEvento
                                                         : tevNaoMapeado,
                             CNPJ);
    }
    void SalvaEnvio() override {
        if (this->NomeArqEnvio.empty())
            return;
        std::string pasta = PastaDasChamadas();
        std::string pre = ObtemPrefixoArquivo();
        if (this->ConfiguracoesDF.Geral().Salvar)
            this->GravaArquivoChamada(pre + "-" + this->NomeArqEnvio + ".xml", this->DadosMsg,
                                      pasta, true);
        if (this->ConfiguracoesDF.WebServices().Salvar)
            this->GravaArquivoChamada(pre + "-" + this->NomeArqEnvio + "-soap.xml",
                                      this->EnvelopeSoap, pasta, true);
    }
    void SalvaResposta() override {
        if (this->NomeArqResposta.empty())
            return;
        std::string pasta = PastaDasChamadas();
        std::string pre = ObtemPrefixoArquivo();
        if (this->ConfiguracoesDF.Geral().Salvar && !this->RespostaXML.empty())
            this->GravaArquivoChamada(pre + "-" + this->NomeArqResposta + ".xml",
                                      this->RespostaXML, pasta, true);
        if (this->ConfiguracoesDF.WebServices().Salvar && !this->RespostaSoap.empty())
            this->GravaArquivoChamada(pre + "-" + this->NomeArqResposta + "-soap.xml",
                                      this->RespostaSoap, pasta, true);
    }
};

// Sends a prepared message to a given address with a given action; no files are written and
// the answer is the SOAP body as it came. The header and body go in the service's namespace
// (NamespaceDaAcao), the only one the authority takes.
template <class F>
class TDFeEnvioGenericoServico : public F {
    using Base = F;

public:
    using Base::Base;
    std::string XMLEnvio, URLEnvio, SoapActionEnvio;
    std::string versao;  // of the request, for the header

    void Limpa() override {
        Base::Limpa();
        this->NomeArqEnvio.clear();
        this->NomeArqResposta.clear();
        versao.clear();
    }

protected:
    void DefinirURL() override { this->URL = URLEnvio; }
    void DefinirServicoEAction() override {
        this->Servico = NamespaceDaAcao(SoapActionEnvio);
        this->SoapAction = SoapActionEnvio;
    }
    void DefinirDadosMsg() override {
        TLeitor l;
        l.AtribuiArquivo(XMLEnvio);
        l.AtribuiGrupo(l.Arquivo());
        versao = l.LeAtributo("versao", {});
        this->DadosMsg = XMLEnvio;
    }
    std::string GerarVersaoDadosSoap() override {
        return "<versaoDados>" + versao + "</versaoDados>";
    }
    bool TratarResposta() override {
        this->ExtraiResposta({"soap:Body"});
        return true;
    }
    std::string MontaMsgErro(const std::exception&) override {
        return "WebService: " + this->Servico + ws::kCRLF +
               "- Inativo ou Inoperante tente novamente.";
    }
};

}  // namespace zx::fiscal
