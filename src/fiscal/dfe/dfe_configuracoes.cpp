#include "fiscal/dfe/dfe_configuracoes.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/gerador.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"

namespace zx::fiscal {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDFe = "DFe";

TDFeSSL* Provedor(TConfiguracoes* c) {
    return c && c->Owner() ? &c->Owner()->ProvedorSSL() : nullptr;
}

std::string PastaDoPrograma() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().string();
}

std::string ComBarra(std::string_view s) {
    std::string r(Apara(s));
    if (!r.empty() && r.back() != '/')
        r += '/';
    return r;
}

struct LinhaLib {
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};

const LinhaLib kLibs[] = {
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libNone, cryNone, httpNone, xsNone},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};

}  // namespace

std::string EmbaralhaTexto(std::string_view texto, std::string_view chave) {
    std::string r(texto);
    if (chave.empty())
        return r;
    for (size_t i = 0; i < r.size(); ++i) {
        char k = chave[i % chave.size()];
        if (r[i] != k)
            r[i] = static_cast<char>(r[i] ^ k);
    }
    return r;
}

// ---- TGeralConf

void TGeralConf::DefineSSLLib(TSSLLib v) {
    RecalculaSSLLib = false;
    try {
        for (const LinhaLib& l : kLibs)
            if (l.lib == v) {
                DefineSSLCryptLib(l.cry);
                DefineSSLHttpLib(l.http);
                DefineSSLXmlSignLib(l.xs);
            }
    } catch (...) {
        RecalculaSSLLib = true;
        throw;
    }
    RecalculaSSLLib = true;
    sslLib_ = v;
}

void TGeralConf::RecalculaLib() {
    if (!RecalculaSSLLib)
        return;
    sslLib_ = libCustom;
    for (const LinhaLib& l : kLibs)
        if (l.cry == sslCryptLib_ && l.http == sslHttpLib_ && l.xs == sslXmlSignLib_) {
            sslLib_ = l.lib;
            return;
        }
}

void TGeralConf::DefineSSLCryptLib(TSSLCryptLib v) {
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->SSLCryptLib = v;
    sslCryptLib_ = v;
    RecalculaLib();
}

void TGeralConf::DefineSSLHttpLib(TSSLHttpLib v) {
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->SSLHttpLib = v;
    sslHttpLib_ = v;
    RecalculaLib();
}

void TGeralConf::DefineSSLXmlSignLib(TSSLXmlSignLib v) {
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->SSLXmlSignLib = v;
    sslXmlSignLib_ = v;
    RecalculaLib();
}

std::string TGeralConf::FormatoAlerta() const {
    for (const char* marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (formatoAlerta_.find(marca) != std::string::npos)
            return formatoAlerta_;
    return kFormatoAlertaPadrao;
}

int TGeralConf::FormaEmissaoCodigo() const {
    std::string_view t = TipoEmissaoParaTexto(FormaEmissao);
    return t.empty() ? 0 : t[0] - '0';
}

void TGeralConf::Copia(const TGeralConf& o) {
    DefineSSLLib(o.SSLLib());
    DefineSSLCryptLib(o.SSLCryptLib());
    DefineSSLHttpLib(o.SSLHttpLib());
    DefineSSLXmlSignLib(o.SSLXmlSignLib());
    FormaEmissao = o.FormaEmissao;
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    formatoAlerta_ = o.FormatoAlerta();
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    ValidarDigest = o.ValidarDigest;
}

void TGeralConf::GravaIni(TMemIniFile& ini) const {
    ini.GravaInteiro(kDFe, "SSLCryptLib", sslCryptLib_);
    ini.GravaInteiro(kDFe, "SSLHttpLib", sslHttpLib_);
    ini.GravaInteiro(kDFe, "SSLXmlSignLib", sslXmlSignLib_);
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    ini.GravaInteiro(s, "FormaEmissao", FormaEmissao);
    ini.GravaLogico(s, "SalvarGer", Salvar);
    ini.GravaLogico(s, "ExibirErroSchema", ExibirErroSchema);
    ini.GravaTexto(s, "FormatoAlerta", FormatoAlerta());
    ini.GravaLogico(s, "RetirarAcentos", RetirarAcentos);
    ini.GravaLogico(s, "RetirarEspacos", RetirarEspacos);
    ini.GravaLogico(s, "IdentarXML", IdentarXML);
    ini.GravaLogico(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LeIni(const TMemIniFile& ini) {
    DefineSSLCryptLib(static_cast<TSSLCryptLib>(ini.LeInteiro(kDFe, "SSLCryptLib", sslCryptLib_)));
    DefineSSLHttpLib(static_cast<TSSLHttpLib>(ini.LeInteiro(kDFe, "SSLHttpLib", sslHttpLib_)));
    DefineSSLXmlSignLib(
        static_cast<TSSLXmlSignLib>(ini.LeInteiro(kDFe, "SSLXmlSignLib", sslXmlSignLib_)));
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    FormaEmissao = static_cast<TdfeTipoEmissao>(ini.LeInteiro(s, "FormaEmissao", FormaEmissao));
    Salvar = ini.LeLogico(s, "SalvarGer", Salvar);
    ExibirErroSchema = ini.LeLogico(s, "ExibirErroSchema", ExibirErroSchema);
    formatoAlerta_ = ini.LeTexto(s, "FormatoAlerta", FormatoAlerta());
    RetirarAcentos = ini.LeLogico(s, "RetirarAcentos", RetirarAcentos);
    RetirarEspacos = ini.LeLogico(s, "RetirarEspacos", RetirarEspacos);
    IdentarXML = ini.LeLogico(s, "IdentarXML", IdentarXML);
    ValidarDigest = ini.LeLogico(s, "ValidarDigest", ValidarDigest);
}

// ---- TWebServicesConf

void TWebServicesConf::DefineUF(std::string_view v) {
    int codigo = ConverteUFEmCodigo(v);
    if (codigo <= 0 || ConverteCodigoEmUF(codigo) != v)
        return;
    uf_ = std::string(v);
    ufCodigo_ = codigo;
}

void TWebServicesConf::DefineProxyHost(const std::string& v) {
    if (v == proxyHost_)
        return;
    proxyHost_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->ProxyHost = v;
}

void TWebServicesConf::DefineProxyPort(const std::string& v) {
    if (v == proxyPort_)
        return;
    proxyPort_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->ProxyPort = v;
}

void TWebServicesConf::DefineProxyUser(const std::string& v) {
    if (v == proxyUser_)
        return;
    proxyUser_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->ProxyUser = v;
}

void TWebServicesConf::DefineProxyPass(const std::string& v) {
    if (v == proxyPass_)
        return;
    proxyPass_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->ProxyPass = v;
}

void TWebServicesConf::DefineSSLType(TSSLType v) {
    if (v == sslType_)
        return;
    sslType_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->SSLType = v;
}

void TWebServicesConf::DefineTimeOut(int v) {
    if (v == timeOut_)
        return;
    timeOut_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->TimeOut = v;
}

void TWebServicesConf::DefineTimeOutPorThread(bool v) {
    if (v == timeOutPorThread_)
        return;
    timeOutPorThread_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->TimeOutPorThread = v;
}

std::string TWebServicesConf::CarregaParamsDoArquivo() const {
    std::string arquivo = Configuracoes->Arquivos().IniServicos();
    std::error_code ec;
    if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
        return {};
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string TWebServicesConf::CarregaParamsDoResource() const {
    QFile f(QString::fromStdString(":/" + RecursoServicos + ".ini"));
    if (!f.open(QIODevice::ReadOnly))
        // The program carries no built-in table of the authority's addresses: the file is it.
        throw EZxDFeException("Tabela de Endereços dos Serviços da SEFAZ não Encontrada: o Arquivo " +
                              Configuracoes->Arquivos().IniServicos() + " não Existe. Coloque o Arquivo " +
                              RecursoServicos + ".ini na Pasta do Programa. Verifique...");
    return f.readAll().toStdString();
}

void TWebServicesConf::LeParams() {
    std::string texto = CarregaParamsDoArquivo();
    if (texto.empty())
        texto = CarregaParamsDoResource();
    Params.clear();
    std::istringstream in(texto);
    for (std::string linha; std::getline(in, linha);) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        Params.push_back(linha);
    }
}

void TWebServicesConf::Copia(const TWebServicesConf& o) {
    RecursoServicos = o.RecursoServicos;
    Visualizar = o.Visualizar;
    DefineUF(o.UF());
    Ambiente = o.Ambiente;
    DefineProxyHost(o.ProxyHost());
    DefineProxyPort(o.ProxyPort());
    DefineProxyUser(o.ProxyUser());
    DefineProxyPass(o.ProxyPass());
    AguardarConsultaRet = o.AguardarConsultaRet;
    DefineTentativas(o.Tentativas());
    DefineIntervaloTentativas(o.IntervaloTentativas());
    AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
    Salvar = o.Salvar;
    QuebradeLinha = o.QuebradeLinha;
    ArquivoCA = o.ArquivoCA;
    DefineSSLType(o.SSLType());
    DefineTimeOut(o.TimeOut());
    DefineTimeOutPorThread(o.TimeOutPorThread());
    Params = o.Params;
    TimeZoneConf.Assign(o.TimeZoneConf);
}

void TWebServicesConf::GravaIni(TMemIniFile& ini) const {
    ini.GravaTexto(kDFe, "UF", uf_);
    ini.GravaInteiro(kDFe, "TimeZone.Modo", TimeZoneConf.ModoDeteccao());
    ini.GravaTexto(kDFe, "TimeZone.Str", TimeZoneConf.TimeZoneStr());
    ini.GravaTexto("Proxy", "Servidor", proxyHost_);
    ini.GravaTexto("Proxy", "Porta", proxyPort_);
    ini.GravaTexto("Proxy", "Usuario", proxyUser_);
    ini.GravaTexto("Proxy", "Senha", Configuracoes->SeloSegredo(proxyPass_));
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    ini.GravaInteiro(s, "Ambiente", Ambiente);
    ini.GravaLogico(s, "SalvarWS", Salvar);
    ini.GravaInteiro(s, "Timeout", timeOut_);
    ini.GravaLogico(s, "TimeoutPorThread", timeOutPorThread_);
    ini.GravaLogico(s, "Visualizar", Visualizar);
    ini.GravaLogico(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    ini.GravaInteiro(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet));
    ini.GravaInteiro(s, "IntervaloTentativas", static_cast<int>(intervalo_));
    ini.GravaInteiro(s, "Tentativas", tentativas_);
    ini.GravaInteiro(s, "SSLType", sslType_);
    ini.GravaTexto(s, "QuebradeLinha", QuebradeLinha);
    ini.GravaTexto(s, "ArquivoCA", ArquivoCA);
}

void TWebServicesConf::LeIni(const TMemIniFile& ini) {
    DefineUF(ini.LeTexto(kDFe, "UF", uf_));
    TimeZoneConf.AtribuiModoDeteccao(static_cast<TTimeZoneModoDeteccao>(
        ini.LeInteiro(kDFe, "TimeZone.Modo", TimeZoneConf.ModoDeteccao())));
    std::string zona = ini.LeTexto(kDFe, "TimeZone.Str", TimeZoneConf.TimeZoneStr());
    if (!zona.empty())
        TimeZoneConf.AtribuiTimeZoneStr(zona);
    DefineProxyHost(ini.LeTexto("Proxy", "Servidor", proxyHost_));
    DefineProxyPort(ini.LeTexto("Proxy", "Porta", proxyPort_));
    DefineProxyUser(ini.LeTexto("Proxy", "Usuario", proxyUser_));
    std::string senha = ini.LeTexto("Proxy", "Senha");
    if (!senha.empty())
        DefineProxyPass(Configuracoes->AbreSegredo(senha));
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    Ambiente = static_cast<TdfeTipoAmbiente>(ini.LeInteiro(s, "Ambiente", Ambiente));
    Salvar = ini.LeLogico(s, "SalvarWS", Salvar);
    DefineTimeOut(ini.LeInteiro(s, "Timeout", timeOut_));
    DefineTimeOutPorThread(ini.LeLogico(s, "TimeoutPorThread", timeOutPorThread_));
    Visualizar = ini.LeLogico(s, "Visualizar", Visualizar);
    AjustaAguardaConsultaRet =
        ini.LeLogico(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    AguardarConsultaRet = static_cast<unsigned>(
        ini.LeInteiro(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet)));
    DefineIntervaloTentativas(static_cast<unsigned>(
        ini.LeInteiro(s, "IntervaloTentativas", static_cast<int>(intervalo_))));
    DefineTentativas(ini.LeInteiro(s, "Tentativas", tentativas_));
    DefineSSLType(static_cast<TSSLType>(ini.LeInteiro(s, "SSLType", sslType_)));
    QuebradeLinha = ini.LeTexto(s, "QuebradeLinha", QuebradeLinha);
    ArquivoCA = ini.LeTexto(s, "ArquivoCA", ArquivoCA);
}

// ---- TCertificadosConf

void TCertificadosConf::DefineDadosPFX(const std::string& v) {
    if (v == dadosPFX_)
        return;
    dadosPFX_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->DefineDadosPFX(v);
}

void TCertificadosConf::DefineNumeroSerie(std::string_view v) {
    if (v == numeroSerie_)
        return;
    std::string r;
    for (char c : v)
        if (c != ' ')
            r += c;
    numeroSerie_ = Maiusculas(Apara(r));
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->DefineNumeroSerie(numeroSerie_);
}

void TCertificadosConf::DefineArquivoPFX(const std::string& v) {
    if (v == arquivoPFX_)
        return;
    arquivoPFX_ = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->DefineArquivoPFX(v);
}

void TCertificadosConf::DefineVerificarValidade(bool v) {
    VerificarValidade = v;
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->VerificarValidade = v;
}

std::string TCertificadosConf::Senha() const {
    return EmbaralhaTexto(SenhaCifrada, ChaveSenha);
}

void TCertificadosConf::DefineSenha(const std::string& v) {
    if (!ChaveSenha.empty() && EmbaralhaTexto(v, ChaveSenha) == SenhaCifrada)
        return;
    auto agora = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(agora);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() %
        1000);
    struct tm lt {};
    localtime_r(&t, &lt);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%03d", lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
    ChaveSenha = buf;
    SenhaCifrada = EmbaralhaTexto(v, ChaveSenha);
    if (TDFeSSL* p = Provedor(Configuracoes))
        p->DefineSenha(v);
}

void TCertificadosConf::Copia(const TCertificadosConf& o) {
    DefineDadosPFX(o.DadosPFX());
    DefineSenha(o.Senha());
    DefineNumeroSerie(o.NumeroSerie());
    DefineArquivoPFX(o.ArquivoPFX());
}

void TCertificadosConf::GravaIni(TMemIniFile& ini) const {
    ini.GravaTexto(kDFe, "ArquivoPFX", arquivoPFX_);
    ini.GravaTexto(kDFe, "DadosPFX", Configuracoes->SeloSegredo(dadosPFX_));
    ini.GravaTexto(kDFe, "Senha", Configuracoes->SeloSegredo(Senha()));
    ini.GravaTexto(kDFe, "NumeroSerie", numeroSerie_);
    ini.GravaLogico(kDFe, "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LeIni(const TMemIniFile& ini) {
    DefineArquivoPFX(ini.LeTexto(kDFe, "ArquivoPFX", arquivoPFX_));
    std::string dados = ini.LeTexto(kDFe, "DadosPFX");
    if (!dados.empty())
        DefineDadosPFX(Configuracoes->AbreSegredo(dados));
    std::string senha = ini.LeTexto(kDFe, "Senha");
    if (!senha.empty())
        DefineSenha(Configuracoes->AbreSegredo(senha));
    DefineNumeroSerie(ini.LeTexto(kDFe, "NumeroSerie", numeroSerie_));
    DefineVerificarValidade(ini.LeLogico(kDFe, "VerificarValidade", VerificarValidade));
}

// ---- TArquivosConf

std::string_view NomeOrdenacaoPath(TTagOrdenacaoPath v) {
    switch (v) {
        case opCNPJ:
            return "CNPJ";
        case opModelo:
            return "Modelo";
        case opData:
            return "Data";
        case opLiteral:
            return "Literal";
        default:
            return "(nenhum)";
    }
}

std::string TArquivosConf::PathSalvar() {
    if (pathSalvar_.empty() && Configuracoes->Owner())
        pathSalvar_ = PastaDoPrograma() + "/Docs";
    pathSalvar_ = ComBarra(pathSalvar_);
    return pathSalvar_;
}

std::string TArquivosConf::PathSchemas() {
    if (pathSchemas_.empty() && Configuracoes->Owner())
        pathSchemas_ = PastaDoPrograma() + "/Schemas";
    pathSchemas_ = ComBarra(pathSchemas_);
    return pathSchemas_;
}

std::string TArquivosConf::IniServicos() {
    if (iniServicos_.empty() && Configuracoes->Owner())
        iniServicos_ =
            PastaDoPrograma() + "/" + Configuracoes->WebServices().RecursoServicos + ".ini";
    return iniServicos_;
}

void TArquivosConf::DefineSepararPorMes(bool v) {
    separarPorMes_ = v;
    if (!v)
        separarPorDia_ = false;
}

void TArquivosConf::DefineSepararPorDia(bool v) {
    separarPorDia_ = v;
    if (v)
        separarPorMes_ = true;
}

std::string TArquivosConf::ObtemPath(std::string_view pastaBase, std::string_view literal,
                                     std::string_view CNPJ, TDateTime data,
                                     std::string_view nomeModelo) {
    std::string pasta(pastaBase.empty() ? PathSalvar() : std::string(pastaBase));
    // The default order follows the settings of each call: kept aside, a later change of the
    // separation settings would be ignored.
    std::vector<TTagOrdenacaoPath> ordem = OrdenacaoPath;
    if (ordem.empty()) {
        if (SepararPorCNPJ)
            ordem.push_back(opCNPJ);
        if (SepararPorModelo)
            ordem.push_back(opModelo);
        if (SepararPorAno || separarPorMes_ || separarPorDia_)
            ordem.push_back(opData);
        if (AdicionarLiteral)
            ordem.push_back(opLiteral);
    }
    auto acrescenta = [&pasta](std::string_view parte) {
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        pasta += parte;
    };
    for (TTagOrdenacaoPath item : ordem) {
        switch (item) {
            case opCNPJ: {
                std::string d = SoDigitos(CNPJ);
                if (d.empty() && Configuracoes->Owner()) {
                    try {
                        d = SoDigitos(Configuracoes->Owner()->ProvedorSSL().CertCNPJ());
                    } catch (const EZxDFeException&) {
                        // Without a certificate there is no CNPJ level to add.
                    }
                }
                if (!d.empty())
                    acrescenta(d);
                break;
            }
            case opModelo: {
                std::string m(nomeModelo);
                if (m.empty() && Configuracoes->Owner())
                    m = Configuracoes->Owner()->ObtemNomeModeloDFe();
                acrescenta(m);
                break;
            }
            case opData: {
                PartesDataHora p;
                if (data.valor == 0) {
                    std::time_t t = std::time(nullptr);
                    struct tm lt {};
                    localtime_r(&t, &lt);
                    p.ano = lt.tm_year + 1900;
                    p.mes = lt.tm_mon + 1;
                    p.dia = lt.tm_mday;
                } else {
                    p = DecodificaDataHora(data);
                }
                char buf[8];
                if (SepararPorAno)
                    acrescenta(std::to_string(p.ano));
                if (separarPorMes_) {
                    std::snprintf(buf, sizeof buf, "%02d", p.mes);
                    acrescenta(SepararPorAno ? std::string(buf) : std::to_string(p.ano) + buf);
                    if (separarPorDia_) {
                        std::snprintf(buf, sizeof buf, "%02d", p.dia);
                        acrescenta(buf);
                    }
                }
                break;
            }
            case opLiteral: {
                std::string_view semBarra(pasta);
                while (!semBarra.empty() && semBarra.back() == '/')
                    semBarra.remove_suffix(1);
                if (!literal.empty() && !semBarra.ends_with(literal))
                    acrescenta(literal);
                break;
            }
            case opNenhum:
                break;
        }
    }
    fs::create_directories(pasta);
    return pasta;
}

std::string TArquivosConf::BaseDownload(std::string_view nome) {
    if (DownloadDFe.PathDownload.empty())
        DownloadDFe.PathDownload = PathSalvar();
    if (!DownloadDFe.SepararPorNome || nome.empty())
        return DownloadDFe.PathDownload;
    std::string limpo;
    for (char c : nome)
        if (std::isalnum(static_cast<unsigned char>(c)))
            limpo += c;
    return ComBarra(DownloadDFe.PathDownload) + limpo;
}

std::string TArquivosConf::ObtemPathDownload(std::string_view nome, std::string_view CNPJ,
                                             TDateTime data) {
    std::string base = BaseDownload(nome);
    return ObtemPath(base, "Down", CNPJ, data);
}

std::string TArquivosConf::ObtemPathDownloadEvento(TdfeTipoEvento tipo, std::string_view nome,
                                                   std::string_view CNPJ, TDateTime data) {
    std::string base = BaseDownload(nome);
    std::string pasta = ObtemPath(base, "Evento", CNPJ, data);
    if (AdicionarLiteral) {
        pasta = ComBarra(pasta) + std::string(TipoEventoParaNome(tipo));
        fs::create_directories(pasta);
    }
    return pasta;
}

void TArquivosConf::Copia(TArquivosConf& o) {
    pathSalvar_ = o.PathSalvar();
    pathSchemas_ = o.PathSchemas();
    iniServicos_ = o.IniServicos();
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorModelo = o.SepararPorModelo;
    DefineSepararPorMes(o.SepararPorMes());
    DefineSepararPorDia(o.SepararPorDia());
    DownloadDFe = o.DownloadDFe;
    OrdenacaoPath = o.OrdenacaoPath;
}

void TArquivosConf::GravaIni(TMemIniFile& ini) {
    const std::string s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    ini.GravaTexto(s, "PathSalvar", PathSalvar());
    ini.GravaTexto(s, "PathSchemas", PathSchemas());
    ini.GravaTexto(s, "IniServicos", IniServicos());
    ini.GravaLogico(s, "SalvarArq", Salvar);
    ini.GravaLogico(s, "AdicionarLiteral", AdicionarLiteral);
    ini.GravaLogico(s, "SepararPorCNPJ", SepararPorCNPJ);
    ini.GravaLogico(s, "SepararPorModelo", SepararPorModelo);
    ini.GravaLogico(s, "SepararPorAno", SepararPorAno);
    ini.GravaLogico(s, "SepararPorMes", separarPorMes_);
    ini.GravaLogico(s, "SepararPorDia", separarPorDia_);
    ini.GravaTexto(s, "Download.PathDownload", DownloadDFe.PathDownload);
    ini.GravaLogico(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LeIni(const TMemIniFile& ini) {
    const std::string s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    pathSalvar_ = ini.LeTexto(s, "PathSalvar", pathSalvar_);
    pathSchemas_ = ini.LeTexto(s, "PathSchemas", pathSchemas_);
    iniServicos_ = ini.LeTexto(s, "IniServicos", iniServicos_);
    Salvar = ini.LeLogico(s, "SalvarArq", Salvar);
    AdicionarLiteral = ini.LeLogico(s, "AdicionarLiteral", AdicionarLiteral);
    SepararPorCNPJ = ini.LeLogico(s, "SepararPorCNPJ", SepararPorCNPJ);
    SepararPorModelo = ini.LeLogico(s, "SepararPorModelo", SepararPorModelo);
    SepararPorAno = ini.LeLogico(s, "SepararPorAno", SepararPorAno);
    DefineSepararPorMes(ini.LeLogico(s, "SepararPorMes", separarPorMes_));
    DefineSepararPorDia(ini.LeLogico(s, "SepararPorDia", separarPorDia_));
    DownloadDFe.PathDownload = ini.LeTexto(s, "Download.PathDownload", DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome =
        ini.LeLogico(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

// ---- TRespTecConf

void TRespTecConf::Copia(const TRespTecConf& o) {
    IdCSRT = o.IdCSRT;
    CSRT = o.CSRT;
}

void TRespTecConf::GravaIni(TMemIniFile& ini) const {
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    ini.GravaInteiro(s, "IdCSRT", IdCSRT);
    // The CSRT is a secret the authority hands the developer: sealed like the others.
    ini.GravaTexto(s, "CSRT", Configuracoes->SeloSegredo(CSRT));
}

void TRespTecConf::LeIni(const TMemIniFile& ini) {
    const std::string& s = Configuracoes->SessaoIni;
    if (s.empty())
        return;
    IdCSRT = ini.LeInteiro(s, "IdCSRT", IdCSRT);
    std::string csrt = ini.LeTexto(s, "CSRT");
    if (!csrt.empty())
        CSRT = Configuracoes->AbreSegredo(csrt);
}

// ---- TConfiguracoes

TConfiguracoes::TConfiguracoes(TZxDFe* owner) : owner_(owner) {}
TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::Inicializa() {
    geral_ = CriaGeral();
    webServices_ = CriaWebServices();
    certificados_ = CriaCertificados();
    arquivos_ = CriaArquivos();
    respTec_ = CriaRespTec();
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriaGeral() {
    return std::make_unique<TGeralConf>(this);
}
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriaWebServices() {
    return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriaCertificados() {
    return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CriaArquivos() {
    return std::make_unique<TArquivosConf>(this);
}
std::unique_ptr<TRespTecConf> TConfiguracoes::CriaRespTec() {
    return std::make_unique<TRespTecConf>(this);
}

void TConfiguracoes::Copia(TConfiguracoes& o) {
    geral_->Copia(o.Geral());
    webServices_->Copia(o.WebServices());
    certificados_->Copia(o.Certificados());
    arquivos_->Copia(o.Arquivos());
    respTec_->Copia(o.RespTec());
}

void TConfiguracoes::GravaIni(TMemIniFile& ini) {
    geral_->GravaIni(ini);
    webServices_->GravaIni(ini);
    certificados_->GravaIni(ini);
    arquivos_->GravaIni(ini);
    respTec_->GravaIni(ini);
}

void TConfiguracoes::LeIni(const TMemIniFile& ini) {
    geral_->LeIni(ini);
    webServices_->LeIni(ini);
    certificados_->LeIni(ini);
    arquivos_->LeIni(ini);
    respTec_->LeIni(ini);
}

std::string TConfiguracoes::SeloSegredo(std::string_view valor) const {
    if (valor.empty() || Apara(ChaveCifraIni).empty())
        return {};
    return crypto::sealText(ChaveCifraIni, valor);
}

std::string TConfiguracoes::AbreSegredo(std::string_view gravado) const {
    if (Apara(ChaveCifraIni).empty())
        throw EZxDFeException(
            "Chave de cifra não configurada: não é possível ler os segredos da configuração");
    try {
        return crypto::openText(ChaveCifraIni, gravado);
    } catch (const crypto::CryptoError& e) {
        throw EZxDFeException(e.what());
    }
}

// ---- files of one document kind

std::string TArquivosConfDocumentoDFe::ObtemPastaEvento(TdfeTipoEvento tipo, std::string_view CNPJ,
                                                        TDateTime data) {
    return ObtemPathDeEvento(PathEvento, tipo, CNPJ, data);
}

std::string TArquivosConf::ObtemPathDeEvento(std::string_view pastaBase, TdfeTipoEvento tipo,
                                             std::string_view CNPJ, TDateTime data) {
    std::string pasta = ObtemPath(pastaBase, "Evento", CNPJ, data);
    if (AdicionarLiteral) {
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        pasta += TipoEventoParaNome(tipo);
        std::filesystem::create_directories(pasta);
    }
    return pasta;
}

void TArquivosConfDocumentoDFe::GravaIni(TMemIniFile& ini) {
    TArquivosConf::GravaIni(ini);
    ChavesDocumento c = Chaves();
    std::string s(c.sigla);
    ini.GravaLogico(s, "SalvarApenas" + s + "Processados", c.salvarApenasProcessados);
    ini.GravaLogico(s, "EmissaoPath" + s, c.emissaoPath);
    ini.GravaLogico(s, "NormatizarMunicipios", NormatizarMunicipios);
    ini.GravaTexto(s, "Path" + s, c.path);
    ini.GravaTexto(s, "PathEvento", PathEvento);
    ini.GravaTexto(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfDocumentoDFe::LeIni(const TMemIniFile& ini) {
    TArquivosConf::LeIni(ini);
    ChavesDocumento c = Chaves();
    std::string s(c.sigla);
    c.salvarApenasProcessados =
        ini.LeLogico(s, "SalvarApenas" + s + "Processados", c.salvarApenasProcessados);
    c.emissaoPath = ini.LeLogico(s, "EmissaoPath" + s, c.emissaoPath);
    NormatizarMunicipios = ini.LeLogico(s, "NormatizarMunicipios", NormatizarMunicipios);
    c.path = ini.LeTexto(s, "Path" + s, c.path);
    PathEvento = ini.LeTexto(s, "PathEvento", PathEvento);
    PathArquivoMunicipios = ini.LeTexto(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

}  // namespace zx::fiscal
