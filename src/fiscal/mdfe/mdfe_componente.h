#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/dfe/dfe_documento.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal::mdfe {

class TMDFe;
class TMDFeW;
class TMDFeR;
class TZxMDFe;
class TWebServicesMDFe;
class TEventoMDFe;

class EZxMDFeException : public EZxDFeException {
public:
    using EZxDFeException::EZxDFeException;
};

class TGeralConfMDFe : public TGeralConf {
public:
    using TGeralConf::TGeralConf;
    TVersaoMDFe VersaoDF = ve300;
    // When signing adds the QR code (infMDFeSupl).
    TForcarGeracaoTag GerarInfMDFeSupl = fgtSempre;
    void GravaIni(TMemIniFile& ini) const override;
    void LeIni(const TMemIniFile& ini) override;
};

class TArquivosConfMDFe : public TArquivosConfDocumentoDFe {
public:
    using TArquivosConfDocumentoDFe::TArquivosConfDocumentoDFe;
    bool EmissaoPathMDFe = false;
    bool SalvarApenasMDFeProcessados = false;
    std::string PathMDFe;

    std::string ObtemPastaMDFe(TDateTime data, std::string_view CNPJ);

protected:
    ChavesDocumento Chaves() override {
        return {"MDFe", EmissaoPathMDFe, SalvarApenasMDFeProcessados, PathMDFe};
    }
};

class TConfiguracoesMDFe : public TConfiguracoes {
public:
    explicit TConfiguracoesMDFe(TZxDFe* owner);
    TGeralConfMDFe& Geral() const { return static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral()); }
    TArquivosConfMDFe& Arquivos() const {
        return static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CriaGeral() override;
    std::unique_ptr<TArquivosConf> CriaArquivos() override;
};

// The printed layout a component may be linked to; the forms come with the printouts.
// Linked both ways: setting either side sets the other, and destroying either clears it.
class TZxMDFeDAMDFEClass {
public:
    TZxMDFeDAMDFEClass() = default;
    virtual ~TZxMDFeDAMDFEClass();
    TZxMDFeDAMDFEClass(const TZxMDFeDAMDFEClass&) = delete;
    TZxMDFeDAMDFEClass& operator=(const TZxMDFeDAMDFEClass&) = delete;
    // A null manifest prints every loaded one.
    virtual void ImprimirDAMDFE(const TMDFe* mdfe) = 0;
    virtual void ImprimirDAMDFEPDF(const TMDFe* mdfe) = 0;

    TZxMDFe* ZxMDFe() const { return zxmdfe_; }
    void DefineZxMDFe(TZxMDFe* componente);

private:
    friend class TZxMDFe;
    TZxMDFe* zxmdfe_ = nullptr;
};

// One manifest of the component's list: its model, writer, reader, texts and file.
class Manifesto : public TDocumentoDFe {
    std::unique_ptr<TMDFe> mdfe_;
    std::unique_ptr<TMDFeW> escritor_;
    std::unique_ptr<TMDFeR> leitor_;

public:
    explicit Manifesto(TZxMDFe& componente);
    ~Manifesto() override;

    TMDFe& MDFe;

    std::string GeraXML() override;
    // Signs once, with the QR code already in the text: what is stored is what was signed.
    void Assina() override;
    void Valida() override;
    // Reads the model from an MDF-e or mdfeProc as it came: each value is decoded once.
    bool LeXML(std::string_view texto);

    std::string NumID() const;
    std::string CalculaNomeArquivo() const override;
    std::string CalculaPathArquivo() override;
    int cStat() const;
    std::string Msg() const;
    bool Confirmado() const;
    bool Processado() const;
    // Through the linked DAMDFE layout; without one, "Componente DAMDFE não associado.".
    void Imprime();
    void ImprimePDF();

private:
    TZxMDFe& componente_;
};

class TManifestos : public TListaDocumentosDFe<Manifesto, TZxMDFe, EZxMDFeException> {
public:
    using TListaDocumentosDFe::TListaDocumentosDFe;
    // One item per MDF-e (bare or processed) of the text; a processed manifest is never merged
    // with a bare one before it.
    bool CarregaTexto(std::string_view texto);
    // Files larger than the largest XML this system reads are refused.
    bool CarregaArquivo(const std::string& arquivo);
};

enum TEtapaMDFe {
    etOcioso,
    etStatusServico,
    etRecepcao,
    etRetRecepcao,
    etConsulta,
    etRecibo,
    etEmail,
    etEvento,
    etDistDFeInt,
    etEnvioWebService
};

class TZxMDFe : public TZxDFe {
public:
    TZxMDFe();
    ~TZxMDFe() override;

    TConfiguracoesMDFe& Configuracoes() const {
        return static_cast<TConfiguracoesMDFe&>(TZxDFe::Configuracoes());
    }
    TManifestos Manifestos{*this};
    TWebServicesMDFe& WebServices() { return *webServices_; }
    TEventoMDFe& EventoMDFe() { return *eventoMDFe_; }
    TZxMDFeDAMDFEClass* DAMDFE() const { return damdfe_; }
    void DefineDAMDFE(TZxMDFeDAMDFEClass* damdfe);

    TEtapaMDFe Etapa() const { return etapa_; }
    void DefineEtapa(TEtapaMDFe e);

    std::string ObtemNomeModeloDFe() const override { return "MDFe"; }
    std::string ObtemNameSpaceURI() const override;
    std::string ObtemNomeSchemaServico(std::string_view servico) const override;

    void ObtemURLEVersao(TServicoMDFe servico, std::string& URL, double& versao,
                         std::string_view UF = {});
    std::string ObtemArquivoSchemaMDFe(TSchemaMDFe schema, double versao);
    // A contingency manifest's address carries the key signed with the certificate ("sign").
    std::string ObtemURLQRCode(int cUF, TdfeTipoAmbiente tpAmb, std::string_view chave,
                               TdfeTipoEmissao tpEmis = teNormal);

    static bool SituacaoProcessada(int cStat) {
        return cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302;
    }
    static bool SituacaoCancelada(int cStat) {
        return cStat == 101 || cStat == 151 || cStat == 155;
    }

    // Signs, validates and sends the loaded manifests; polls the batch result unless
    // synchronous. Refusals stop here and answer false even when a log handler took them.
    // Confirmed manifests are printed after the send when asked and a DAMDFE is linked.
    bool EnviaLote(const std::string& lote, bool imprimir = false, bool sincrono = false);
    bool EnviaLoteNumero(int lote, bool imprimir = false, bool sincrono = false);
    bool Recusa(const std::string& mensagem);
    // Sends the event batch (1 to 20), each event in a request of its own, completing each
    // from the loaded manifest of its key; stops at the first the authority does not take.
    bool EnviaEvento(int idLote);
    // Queries the situation of the loaded manifests (or of one key) and updates them.
    bool ConsultaSituacao(const std::string& chave = {});

protected:
    std::unique_ptr<TConfiguracoes> CriaConfiguracoes() override;

private:
    TEtapaMDFe etapa_ = etOcioso;
    TZxMDFeDAMDFEClass* damdfe_ = nullptr;
    std::unique_ptr<TEventoMDFe> eventoMDFe_;
    std::unique_ptr<TWebServicesMDFe> webServices_;
};

}  // namespace zx::fiscal::mdfe
