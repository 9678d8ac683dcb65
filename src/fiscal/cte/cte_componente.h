#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/dfe/dfe_documento.h"
#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal::cte {

class TCTe;
class TCTeR;
class TCTeW;
class TZxCTe;
class TWebServicesCTe;
class TinutCTe;
class TEventoCTe;

class EZxCTeException : public EZxDFeException {
public:
    using EZxDFeException::EZxDFeException;
};

class TGeralConfCTe : public TGeralConf {
public:
    using TGeralConf::TGeralConf;
    TModeloCTe ModeloDF() const { return modeloDF_; }
    int ModeloDFCodigo() const { return modeloDF_ == moCTeOS ? 67 : 57; }
    void DefineModeloDF(TModeloCTe v) { modeloDF_ = v; }
    TVersaoCTe VersaoDF = ve300;
    TForcarGeracaoTag GerarInfCTeSupl = fgtSempre;

    void GravaIni(TMemIniFile& ini) const override;
    void LeIni(const TMemIniFile& ini) override;

private:
    TModeloCTe modeloDF_ = moCTe;
};

class TArquivosConfCTe : public TArquivosConfDocumentoDFe {
public:
    using TArquivosConfDocumentoDFe::TArquivosConfDocumentoDFe;
    bool EmissaoPathCTe = false;
    bool SalvarApenasCTeProcessados = false;
    std::string PathCTe, PathInu;

    // Model code 0 means the owner's model.
    std::string ObtemPastaCTe(TDateTime data, std::string_view CNPJ, int modelo = 0);
    std::string ObtemPastaInu(std::string_view CNPJ);

    void GravaIni(TMemIniFile& ini) override;
    void LeIni(const TMemIniFile& ini) override;

protected:
    ChavesDocumento Chaves() override {
        return {"CTe", EmissaoPathCTe, SalvarApenasCTeProcessados, PathCTe};
    }
};

class TConfiguracoesCTe : public TConfiguracoes {
public:
    explicit TConfiguracoesCTe(TZxDFe* owner);
    TGeralConfCTe& Geral() const { return static_cast<TGeralConfCTe&>(TConfiguracoes::Geral()); }
    TArquivosConfCTe& Arquivos() const {
        return static_cast<TArquivosConfCTe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CriaGeral() override;
    std::unique_ptr<TArquivosConf> CriaArquivos() override;
};

// The printed layout a component may be linked to; the forms come with the printouts.
// Linked both ways: setting either side sets the other, and destroying either clears it.
class TZxCTeDACTEClass {
public:
    TZxCTeDACTEClass() = default;
    virtual ~TZxCTeDACTEClass();
    TZxCTeDACTEClass(const TZxCTeDACTEClass&) = delete;
    TZxCTeDACTEClass& operator=(const TZxCTeDACTEClass&) = delete;
    TdfeTipoImpressao TipoDACTE = tiSemGeracao;
    // A null document prints every loaded one.
    virtual void ImprimirDACTE(const TCTe* cte) = 0;
    virtual void ImprimirDACTEPDF(const TCTe* cte) = 0;

    TZxCTe* ZxCTE() const { return zxcte_; }
    void DefineZxCTE(TZxCTe* componente);

private:
    friend class TZxCTe;
    TZxCTe* zxcte_ = nullptr;
};

// One CT-e or CT-e OS of the component's list: its model, writer, reader, texts and file.
class Conhecimento : public TDocumentoDFe {
    std::unique_ptr<TCTe> cte_;
    std::unique_ptr<TCTeW> escritor_;
    std::unique_ptr<TCTeR> leitor_;

public:
    explicit Conhecimento(TZxCTe& componente);
    ~Conhecimento() override;

    TCTe& CTe;
    // The DACTE PDF last written for this document.
    std::string NomeArqPDF;

    std::string GeraXML() override;
    void Assina() override;
    void Valida() override;
    // Reads the model from a CT-e, CT-e OS or their processed envelope, as it came.
    bool LeXML(std::string_view texto);
    void Imprime();
    void ImprimePDF();

    std::string NumID() const;
    std::string CalculaNomeArquivo() const override;
    std::string CalculaPathArquivo() override;
    int cStat() const;
    std::string Msg() const;
    bool Confirmado() const;
    bool Processado() const;

private:
    TZxCTe& componente_;
};

class TConhecimentos : public TListaDocumentosDFe<Conhecimento, TZxCTe, EZxCTeException> {
public:
    using TListaDocumentosDFe::TListaDocumentosDFe;
    void ImprimeDACTE();
    void ImprimeDACTEPDF();
    // One item per CT-e (bare or in its processed envelope) of the text.
    bool CarregaTexto(std::string_view texto, bool gerar = false);
    // Files larger than the largest XML this system reads are refused.
    bool CarregaArquivo(const std::string& arquivo, bool gerar = false);
};

enum TStatusCTe {
    stCTeIdle = 0,
    stCTeStatusServico = 1,
    stCTeRecepcao = 2,
    stCTeRetRecepcao = 3,
    stCTeConsulta = 4,
    stCTeInutilizacao = 6,
    stCTeRecibo = 7,
    stCTeCadastro = 8,
    stCTeEmail = 9,
    stCTeEvento = 11,
    stCTeDistDFeInt = 12
};

// The CT-e and CT-e OS component; the configured model decides which.
class TZxCTe : public TZxDFe {
public:
    TZxCTe();
    ~TZxCTe() override;

    TConfiguracoesCTe& Configuracoes() const {
        return static_cast<TConfiguracoesCTe&>(TZxDFe::Configuracoes());
    }
    TConhecimentos Conhecimentos{*this};
    TinutCTe& InutCTe() { return *inutCTe_; }
    TEventoCTe& EventoCTe() { return *eventoCTe_; }
    TWebServicesCTe& WebServices() { return *webServices_; }
    TZxCTeDACTEClass* DACTE() const { return dacte_; }
    void DefineDACTE(TZxCTeDACTEClass* dacte);

    TStatusCTe Status() const { return status_; }
    void DefineStatus(TStatusCTe s);

    std::string ObtemNomeModeloDFe() const override;
    std::string ObtemNameSpaceURI() const override;
    std::string ObtemNomeSchemaServico(std::string_view servico) const override;

    void ObtemURLServicoCTe(TLayoutCTe layout, std::string& URL, double& versao);
    std::string ObtemVersaoServicoCTe(TLayoutCTe layout);
    std::string ObtemArquivoSchemaLayout(TLayoutCTe layout, double versao);
    std::string ObtemArquivoSchemaCTe(TSchemaCTe schema, double versao);
    std::string ObtemArquivoSchemaModal(std::string_view xml, double versao);
    static TSchemaCTe ObtemSchemaModal(std::string_view xml);
    std::string ObtemURLQRCode(int cUF, TdfeTipoAmbiente tpAmb, std::string_view chave,
                               TdfeTipoEmissao tpEmis);

    static bool EstaConfirmado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool EstaProcessado(int cStat) {
        return cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302;
    }
    static bool EstaCancelado(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

    bool EnviaLote(const std::string& lote, bool imprimir = false, bool sincrono = false);
    bool EnviaLoteNumero(int lote, bool imprimir = false, bool sincrono = false);
    bool ConsultaSituacao(const std::string& chave = {});
    // Sends the event batch (1 to 20), each event in a request of its own, completing each from
    // the loaded CT-e; stops at the first event the authority does not take.
    bool EnviaEvento(int idLote);

    static std::string GeraDadosContingencia(const TCTe& cte);
    // The check digit of the 35 digits; `valido` false for any other text.
    static int CalculaDigitoContingencia(std::string_view texto, bool& valido);

    // Reports a refusal through GeraExcecao; when a log handler took it, the caller still
    // stops: the result is always false.
    bool Recusa(const std::string& mensagem);

protected:
    std::unique_ptr<TConfiguracoes> CriaConfiguracoes() override;

private:
    TStatusCTe status_ = stCTeIdle;
    TZxCTeDACTEClass* dacte_ = nullptr;
    std::unique_ptr<TinutCTe> inutCTe_;
    std::unique_ptr<TEventoCTe> eventoCTe_;
    std::unique_ptr<TWebServicesCTe> webServices_;
};

}  // namespace zx::fiscal::cte
