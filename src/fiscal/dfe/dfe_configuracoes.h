#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {

// Whether a group forced by `g` goes into a document of environment `amb`.
inline bool GeraGrupoForcado(TForcarGeracaoTag g, TdfeTipoAmbiente amb) {
    return g == fgtSempre || (g == fgtSomenteProducao && amb == taProducao) ||
           (g == fgtSomenteHomologacao && amb == taHomologacao);
}

// A stored ordinal as the setting; `atual` for a value out of range.
inline TForcarGeracaoTag ForcarGeracaoDoIni(int valor, TForcarGeracaoTag atual) {
    return valor >= fgtNunca && valor <= fgtSempre ? static_cast<TForcarGeracaoTag>(valor) : atual;
}

class TZxDFe;
class TConfiguracoes;
class TMemIniFile;

inline constexpr const char* kFormatoAlertaPadrao =
    "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

class TGeralConf {
public:
    explicit TGeralConf(TConfiguracoes* configuracoes) : Configuracoes(configuracoes) {}
    virtual ~TGeralConf() = default;

    bool IdentarXML = false;
    TdfeTipoEmissao FormaEmissao = teNormal;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool ValidarDigest = true;
    bool RecalculaSSLLib = true;
    TConfiguracoes* Configuracoes;

    TSSLLib SSLLib() const { return sslLib_; }
    TSSLCryptLib SSLCryptLib() const { return sslCryptLib_; }
    TSSLHttpLib SSLHttpLib() const { return sslHttpLib_; }
    TSSLXmlSignLib SSLXmlSignLib() const { return sslXmlSignLib_; }
    void DefineSSLLib(TSSLLib v);
    void DefineSSLCryptLib(TSSLCryptLib v);
    void DefineSSLHttpLib(TSSLHttpLib v);
    void DefineSSLXmlSignLib(TSSLXmlSignLib v);
    std::string FormatoAlerta() const;
    void DefineFormatoAlerta(std::string v) { formatoAlerta_ = std::move(v); }
    int FormaEmissaoCodigo() const;

    virtual void Copia(const TGeralConf& origem);
    virtual void GravaIni(TMemIniFile& ini) const;
    virtual void LeIni(const TMemIniFile& ini);

private:
    void RecalculaLib();
    TSSLLib sslLib_ = libNone;
    TSSLCryptLib sslCryptLib_ = cryNone;
    TSSLHttpLib sslHttpLib_ = httpNone;
    TSSLXmlSignLib sslXmlSignLib_ = xsNone;
    std::string formatoAlerta_ = kFormatoAlertaPadrao;
};

class TWebServicesConf {
public:
    explicit TWebServicesConf(TConfiguracoes* configuracoes) : Configuracoes(configuracoes) {}
    virtual ~TWebServicesConf() = default;

    std::string RecursoServicos = "REZeRezavuve";
    TTimeZoneConf TimeZoneConf;
    bool Visualizar = false;
    TdfeTipoAmbiente Ambiente = taHomologacao;
    unsigned AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    std::vector<std::string> Params;
    std::string QuebradeLinha = "|";
    // Authorities trusted for the servers' certificates (PEM file); empty uses the system's.
    std::string ArquivoCA;
    TConfiguracoes* Configuracoes;

    const std::string& UF() const { return uf_; }
    int UFCodigo() const { return ufCodigo_; }
    int AmbienteCodigo() const { return Ambiente == taProducao ? 1 : 2; }
    void DefineUF(std::string_view v);
    int Tentativas() const { return tentativas_; }
    void DefineTentativas(int v) { tentativas_ = v <= 0 ? 5 : v; }
    unsigned IntervaloTentativas() const { return intervalo_; }
    void DefineIntervaloTentativas(unsigned v) { intervalo_ = v < 1000 ? 1000 : v; }
    const std::string& ProxyHost() const { return proxyHost_; }
    const std::string& ProxyPort() const { return proxyPort_; }
    const std::string& ProxyUser() const { return proxyUser_; }
    const std::string& ProxyPass() const { return proxyPass_; }
    void DefineProxyHost(const std::string& v);
    void DefineProxyPort(const std::string& v);
    void DefineProxyUser(const std::string& v);
    void DefineProxyPass(const std::string& v);
    TSSLType SSLType() const { return sslType_; }
    void DefineSSLType(TSSLType v);
    int TimeOut() const { return timeOut_; }
    void DefineTimeOut(int v);
    bool TimeOutPorThread() const { return timeOutPorThread_; }
    void DefineTimeOutPorThread(bool v);

    // The services INI text: the file IniServicos when it exists, else the program's resource.
    virtual std::string CarregaParamsDoArquivo() const;
    virtual std::string CarregaParamsDoResource() const;
    virtual void LeParams();
    virtual void Copia(const TWebServicesConf& origem);
    virtual void GravaIni(TMemIniFile& ini) const;
    virtual void LeIni(const TMemIniFile& ini);

private:
    std::string uf_ = "SP";
    int ufCodigo_ = 35;
    int tentativas_ = 5;
    unsigned intervalo_ = 1000;
    std::string proxyHost_, proxyPort_, proxyUser_, proxyPass_;
    TSSLType sslType_ = LT_all;
    int timeOut_ = 5000;
    bool timeOutPorThread_ = false;
};

class TCertificadosConf {
public:
    explicit TCertificadosConf(TConfiguracoes* configuracoes) : Configuracoes(configuracoes) {}
    virtual ~TCertificadosConf() = default;

    bool VerificarValidade = true;
    TConfiguracoes* Configuracoes;
    // The in-memory scrambling of the password: never held in plain in the configuration.
    std::string SenhaCifrada;
    std::string ChaveSenha;

    const std::string& DadosPFX() const { return dadosPFX_; }
    const std::string& NumeroSerie() const { return numeroSerie_; }
    const std::string& ArquivoPFX() const { return arquivoPFX_; }
    void DefineDadosPFX(const std::string& v);
    void DefineNumeroSerie(std::string_view v);
    void DefineArquivoPFX(const std::string& v);
    std::string Senha() const;
    void DefineSenha(const std::string& v);
    void DefineVerificarValidade(bool v);

    virtual void Copia(const TCertificadosConf& origem);
    virtual void GravaIni(TMemIniFile& ini) const;
    virtual void LeIni(const TMemIniFile& ini);

private:
    std::string dadosPFX_, numeroSerie_, arquivoPFX_;
};

enum TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };
std::string_view NomeOrdenacaoPath(TTagOrdenacaoPath v);

struct TDownloadConf {
    std::string PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf {
public:
    explicit TArquivosConf(TConfiguracoes* configuracoes) : Configuracoes(configuracoes) {}
    virtual ~TArquivosConf() = default;

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    std::vector<TTagOrdenacaoPath> OrdenacaoPath;
    TDownloadConf DownloadDFe;
    TConfiguracoes* Configuracoes;

    // Getters that settle the defaults beside the program on first read.
    std::string PathSalvar();
    std::string PathSchemas();
    std::string IniServicos();
    void DefinePathSalvar(std::string v) { pathSalvar_ = std::move(v); }
    void DefinePathSchemas(std::string v) { pathSchemas_ = std::move(v); }
    void DefineIniServicos(std::string v) { iniServicos_ = std::move(v); }
    bool SepararPorMes() const { return separarPorMes_; }
    bool SepararPorDia() const { return separarPorDia_; }
    void DefineSepararPorMes(bool v);
    void DefineSepararPorDia(bool v);

    // The folder of a document by the separation rules; created when missing.
    virtual std::string ObtemPath(std::string_view pastaBase, std::string_view literal,
                                  std::string_view CNPJ = {}, TDateTime data = TDateTime(),
                                  std::string_view nomeModelo = {});
    // The folder of an event type's files under `pastaBase`; with AdicionarLiteral, the
    // type's name is one more level. Created when missing.
    std::string ObtemPathDeEvento(std::string_view pastaBase, TdfeTipoEvento tipo,
                                  std::string_view CNPJ, TDateTime data);
    std::string ObtemPathDownload(std::string_view nome, std::string_view CNPJ, TDateTime data);
    std::string ObtemPathDownloadEvento(TdfeTipoEvento tipo, std::string_view nome,
                                        std::string_view CNPJ, TDateTime data);

    virtual void Copia(TArquivosConf& origem);
    virtual void GravaIni(TMemIniFile& ini);
    virtual void LeIni(const TMemIniFile& ini);

private:
    std::string BaseDownload(std::string_view nome);
    std::string pathSalvar_, pathSchemas_, iniServicos_;
    bool separarPorMes_ = false;
    bool separarPorDia_ = false;
};

// The files of one document kind (CT-e, MDF-e): its events' folder, the municipality table of
// its writer, and the INI keys named after the kind ("PathCTe", "EmissaoPathMDFe"...).
class TArquivosConfDocumentoDFe : public TArquivosConf {
public:
    using TArquivosConf::TArquivosConf;
    bool NormatizarMunicipios = false;
    std::string PathEvento, PathArquivoMunicipios;

    // The folder of an event type's files (ObtemPathDeEvento under PathEvento).
    std::string ObtemPastaEvento(TdfeTipoEvento tipo, std::string_view CNPJ, TDateTime data);
    void GravaIni(TMemIniFile& ini) override;
    void LeIni(const TMemIniFile& ini) override;

protected:
    // The kind's name (also the INI section) and its own settings.
    struct ChavesDocumento {
        std::string_view sigla;
        bool& emissaoPath;
        bool& salvarApenasProcessados;
        std::string& path;
    };
    virtual ChavesDocumento Chaves() = 0;
};

class TRespTecConf {
public:
    explicit TRespTecConf(TConfiguracoes* configuracoes) : Configuracoes(configuracoes) {}
    virtual ~TRespTecConf() = default;
    int IdCSRT = 0;
    std::string CSRT;
    TConfiguracoes* Configuracoes;

    virtual void Copia(const TRespTecConf& origem);
    virtual void GravaIni(TMemIniFile& ini) const;
    virtual void LeIni(const TMemIniFile& ini);
};

// The settings of a fiscal-document component. Secrets (certificate data, its password and the
// proxy password) are written to the INI sealed with the key ChaveCifraIni; without a key they
// are not written at all.
class TConfiguracoes {
public:
    explicit TConfiguracoes(TZxDFe* owner);
    virtual ~TConfiguracoes();
    // Builds the parts through the factories; called once by the owner after construction.
    void Inicializa();

    TZxDFe* Owner() const { return owner_; }
    TGeralConf& Geral() const { return *geral_; }
    TWebServicesConf& WebServices() const { return *webServices_; }
    TCertificadosConf& Certificados() const { return *certificados_; }
    TArquivosConf& Arquivos() const { return *arquivos_; }
    TRespTecConf& RespTec() const { return *respTec_; }

    std::string SessaoIni;
    // Key material of the sealed INI secrets; the program fills it from its owner-only key
    // file (zx::crypto::readOrCreateKeyFile).
    std::string ChaveCifraIni;

    virtual void Copia(TConfiguracoes& origem);
    virtual void GravaIni(TMemIniFile& ini);
    virtual void LeIni(const TMemIniFile& ini);

    // A secret as written to the INI (sealed, or empty without a key) and read back.
    std::string SeloSegredo(std::string_view valor) const;
    std::string AbreSegredo(std::string_view gravado) const;

protected:
    virtual std::unique_ptr<TGeralConf> CriaGeral();
    virtual std::unique_ptr<TWebServicesConf> CriaWebServices();
    virtual std::unique_ptr<TCertificadosConf> CriaCertificados();
    virtual std::unique_ptr<TArquivosConf> CriaArquivos();
    virtual std::unique_ptr<TRespTecConf> CriaRespTec();

private:
    TZxDFe* owner_;
    std::unique_ptr<TGeralConf> geral_;
    std::unique_ptr<TWebServicesConf> webServices_;
    std::unique_ptr<TCertificadosConf> certificados_;
    std::unique_ptr<TArquivosConf> arquivos_;
    std::unique_ptr<TRespTecConf> respTec_;
};

// Exclusive-or of each character with the key's characters in turn; a character equal to its
// key character is left alone. Applying it twice restores the text.
std::string EmbaralhaTexto(std::string_view texto, std::string_view chave);

}  // namespace zx::fiscal
