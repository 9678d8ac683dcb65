#include "fiscal/dfe/dfe_componente.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/gerador.h"
#include "pos/integrador/integrador.h"

namespace zx::fiscal {

namespace fs = std::filesystem;

namespace {

double NumeroOuZero(std::string_view t) {
    t = Apara(t);
    double r = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
    return ec == std::errc() && p == t.data() + t.size() ? r : 0;
}

}  // namespace

bool DeclaraUTF8(std::string_view texto) {
    // ASCII letters only: the words looked for are ASCII, whatever the process's locale.
    char inicio[50];
    const size_t n = std::min(texto.size(), sizeof inicio);
    for (size_t i = 0; i < n; ++i) {
        char c = texto[i];
        inicio[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    std::string_view v(inicio, n);
    size_t enc = v.find("encoding");
    return enc != std::string_view::npos && v.find("utf-8", enc) != std::string_view::npos;
}

std::string ConverteXMLParaUTF8(std::string_view texto) {
    if (DeclaraUTF8(texto))
        return std::string(texto);
    std::string r;
    r.reserve(kDeclaracaoUTF8.size() + texto.size());
    r += kDeclaracaoUTF8;
    r += texto;
    return r;
}

std::string ConverteXMLParaUTF8(std::string&& texto) {
    if (DeclaraUTF8(texto))
        return std::move(texto);
    return ConverteXMLParaUTF8(std::string_view(texto));
}

TZxDFe::TZxDFe() = default;

TZxDFe::~TZxDFe() {
    DefineIntegrador(nullptr);
}

void TZxDFe::DefineIntegrador(integrador::TZxIntegrador* integrador) {
    if (integrador == integrador_)
        return;
    if (integrador_)
        integrador_->RemoveAviso(this);
    integrador_ = integrador;
    if (integrador_)
        integrador_->RegistraAviso(this, [this] { integrador_ = nullptr; });
}

std::unique_ptr<TConfiguracoes> TZxDFe::CriaConfiguracoes() {
    return std::make_unique<TConfiguracoes>(this);
}

void TZxDFe::Inicializa() {
    configuracoes_ = CriaConfiguracoes();
    configuracoes_->Inicializa();
    TConfiguracoes& c = *configuracoes_;
    TDFeSSL& p = provedorSSL_;
    p.DefineArquivoPFX(c.Certificados().ArquivoPFX());
    p.DefineDadosPFX(c.Certificados().DadosPFX());
    p.NameSpaceURI = ObtemNameSpaceURI();
    p.DefineNumeroSerie(c.Certificados().NumeroSerie());
    p.DefineSenha(c.Certificados().Senha());
    p.VerificarValidade = c.Certificados().VerificarValidade;
    p.ProxyHost = c.WebServices().ProxyHost();
    p.ProxyPass = c.WebServices().ProxyPass();
    p.ProxyPort = c.WebServices().ProxyPort();
    p.ProxyUser = c.WebServices().ProxyUser();
    p.TimeOut = c.WebServices().TimeOut();
    p.TimeOutPorThread = c.WebServices().TimeOutPorThread();
    p.SSLCryptLib = c.Geral().SSLCryptLib();
    p.SSLHttpLib = c.Geral().SSLHttpLib();
    p.SSLXmlSignLib = c.Geral().SSLXmlSignLib();
    IniParamsServicos = TMemIniFile(c.Arquivos().IniServicos());
    ParamsServicosCarregados = false;
}

void TZxDFe::CarregaParamsServicos(bool somenteSeNecessario) {
    if (somenteSeNecessario && ParamsServicosCarregados)
        return;
    TWebServicesConf& ws = Configuracoes().WebServices();
    if (ws.Params.empty())
        ws.LeParams();
    std::string texto;
    for (const std::string& l : ws.Params)
        texto += l + "\n";
    IniParamsServicos.DefineTexto(texto);
    ParamsServicosCarregados = true;
}

void TZxDFe::LeChaveServico(std::string_view secao, std::string_view chave, double& versao,
                            std::string& valor) {
    valor.clear();
    double pedida = versao;
    CarregaParamsServicos(true);
    if (!IniParamsServicos.SecaoExiste(secao))
        return;
    std::string prefixo = Maiusculas(chave) + "_";
    std::string nomeChave = prefixo + FormataVersaoSchema(pedida);
    double achada = pedida;
    if (IniParamsServicos.LeTexto(secao, nomeChave).empty())
        achada = 0;
    if (achada == 0) {
        for (const std::string& k : IniParamsServicos.LeSecao(secao)) {
            std::string K = Maiusculas(k);
            if (K.rfind(prefixo, 0) != 0)
                continue;
            double v = NumeroOuZero(std::string_view(K).substr(prefixo.size()));
            if (v > achada && v <= pedida) {
                nomeChave = k;
                achada = v;
            }
        }
    }
    versao = achada;
    valor = achada > 0 ? IniParamsServicos.LeTexto(secao, nomeChave)
                       : IniParamsServicos.LeTexto(secao, chave);
}

void TZxDFe::ObtemDadosServico(std::string_view modelo, std::string_view UF,
                               TdfeTipoAmbiente ambiente, std::string_view servico, double& versao,
                               std::string& URL, std::string& servicoNS, std::string& soapAction) {
    if (modelo.empty())
        throw EZxDFeException("ModeloDFe não pode ser vazio");
    if (UF.empty())
        throw EZxDFeException("UF não pode ser vazia");
    std::string secao =
        std::string(modelo) + "_" + std::string(UF) + "_" + (ambiente == taProducao ? "P" : "H");
    const std::string& recurso = Configuracoes().WebServices().RecursoServicos;
    double base = versao;
    auto leSecao = [&](const std::string& s) {
        LeChaveServico(s, servico, base, URL);
        double v = versao;
        std::string wsdl = IniParamsServicos.LeTexto(s, "WSDL");
        servicoNS.clear();
        if (!wsdl.empty())
            LeChaveServico(wsdl, servico, v, servicoNS);
        v = versao;
        std::string acao = IniParamsServicos.LeTexto(s, "SoapAction");
        soapAction.clear();
        if (!acao.empty())
            LeChaveServico(acao, servico, v, soapAction);
    };
    leSecao(secao);
    std::string visitadas;
    while (URL.empty()) {
        if (!secao.empty()) {
            if (visitadas.find(secao) != std::string::npos)
                throw EZxDFeException("Redirecionamento circular detectado: Sessão \"" + secao +
                                      "\" no arquivo \"" + recurso + "\"");
            visitadas += ";" + secao;
        }
        if (!IniParamsServicos.SecaoExiste(secao))
            throw EZxDFeException("Sessão \"" + secao + "\", não encontrada no arquivo \"" +
                                  recurso + "\"");
        std::string alvo = IniParamsServicos.LeTexto(secao, "Usar");
        if (alvo.empty())
            throw EZxDFeException("URL para o serviço \"" + std::string(servico) +
                                  "\" não encontrada na sessão \"" + secao + "\" no arquivo \"" +
                                  recurso + "\"");
        secao = alvo;
        base = versao;
        leSecao(secao);
    }
    std::string schema = ObtemNomeSchemaServico(servico);
    // Without the schema packages the version stays the table's: sending does not need them.
    if (!schema.empty() && SchemasDisponiveis()) {
        double versaoSchema = versao;
        ObtemArquivoSchema(schema, versaoSchema);
        if (versaoSchema > 0)
            base = versaoSchema;
    }
    if (base > 0)
        versao = base;
}

void TZxDFe::ObtemURLServico(std::string_view modelo, std::string_view UF,
                             TdfeTipoAmbiente ambiente, std::string_view servico, double& versao,
                             std::string& URL) {
    std::string ns, acao;
    ObtemDadosServico(modelo, UF, ambiente, servico, versao, URL, ns, acao);
}

double TZxDFe::ObtemVersaoDoServico(std::string_view modelo, std::string_view UF,
                                    TdfeTipoAmbiente ambiente, std::string_view servico,
                                    double versaoBase) {
    std::string url;
    ObtemURLServico(modelo, UF, ambiente, servico, versaoBase, url);
    return versaoBase;
}

std::string TZxDFe::ObtemURLDoServico(std::string_view modelo, std::string_view UF,
                                      TdfeTipoAmbiente ambiente, std::string_view servico,
                                      double versaoBase) {
    std::string url;
    ObtemURLServico(modelo, UF, ambiente, servico, versaoBase, url);
    return url;
}

std::string TZxDFe::ExtraiVersaoSchema(std::string_view arquivo) const {
    size_t p = arquivo.find(SeparadorVersao);
    if (p == std::string_view::npos)
        return {};
    p += SeparadorVersao.size();
    size_t fim = arquivo.find(".xsd", p);
    if (fim == std::string_view::npos)
        fim = arquivo.empty() ? p : arquivo.size() - 1;
    return std::string(arquivo.substr(p, fim > p ? fim - p : 0));
}

std::string TZxDFe::FormataVersaoSchema(double versao) {
    if (versao <= 0)
        return {};
    return FormataDouble(versao, 2);
}

double TZxDFe::ConverteVersaoSchema(std::string_view texto) {
    return NumeroOuZero(texto);
}

bool TZxDFe::SchemasDisponiveis() {
    std::string pasta = Configuracoes().Arquivos().PathSchemas();
    if (PathSchemasLista != pasta) {
        ListaSchemas.clear();
        PathSchemasLista = pasta;
    }
    if (ListaSchemas.empty()) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pasta, ec)) {
            std::string nome = e.path().filename().string();
            if (e.is_regular_file(ec) && nome.size() > 4 &&
                IguaisSemCaixa(std::string_view(nome).substr(nome.size() - 4), ".xsd"))
                ListaSchemas.push_back(nome);
        }
        std::sort(ListaSchemas.begin(), ListaSchemas.end());
    }
    return !ListaSchemas.empty();
}

bool TZxDFe::ValidaSchema(const std::string& xml, const std::string& arquivoSchema, std::string& msg) {
    msg.clear();
    std::error_code ec;
    if (arquivoSchema.empty() || !fs::is_regular_file(arquivoSchema, ec)) {
        RegistraSemValidacao();
        return true;
    }
    return ProvedorSSL().Validar(xml, arquivoSchema, msg);
}

void TZxDFe::RegistraSemValidacao() {
    static std::mutex trava;
    static std::set<std::string> avisadas;
    const std::string pasta = Configuracoes().Arquivos().PathSchemas();
    std::lock_guard<std::mutex> guarda(trava);
    if (!avisadas.insert(pasta).second)
        return;
    avisoValidacao_ =
        "O XML não foi Validado Localmente: os Schemas (XSD) da SEFAZ não foram Encontrados na Pasta " +
        pasta +
        ". O Documento foi Gerado, Assinado e Segue para Envio. Para Validar os Próximos, Coloque "
        "os Pacotes de Schemas nessa Pasta ou Indique a Pasta deles em ZX_SCHEMAS_DIR.";
}

std::string TZxDFe::TomaAvisoValidacao() {
    return std::exchange(avisoValidacao_, {});
}

std::string TZxDFe::ObtemArquivoSchema(std::string_view nomeBase, double& versao) {
    if (nomeBase.empty())
        return {};
    if (!SchemasDisponiveis())
        throw EZxDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + PathSchemasLista);
    const std::string& pasta = PathSchemasLista;
    std::string desejado = std::string(nomeBase) +
                           (versao != 0 ? SeparadorVersao + FormataVersaoSchema(versao) : "") +
                           ".xsd";
    std::string resultado;
    for (const std::string& s : ListaSchemas)
        if (IguaisSemCaixa(s, desejado)) {
            resultado = s;
            break;
        }
    if (resultado.empty()) {
        double achada = 0;
        // The prefix is compared without regard to case too: schema packages are not
        // consistent in the case of their names, and Linux file names are case-sensitive.
        std::string prefixo = Maiusculas(std::string(nomeBase) + SeparadorVersao);
        if (versao > 0)
            for (const std::string& s : ListaSchemas) {
                if (Maiusculas(s).rfind(prefixo, 0) != 0)
                    continue;
                double v = ConverteVersaoSchema(ExtraiVersaoSchema(s));
                if (v > 0 && v > achada && v <= versao) {
                    resultado = s;
                    achada = v;
                }
            }
        versao = achada;
    }
    return resultado.empty() ? std::string() : pasta + resultado;
}

bool TZxDFe::GravaArquivo(std::string_view nomeArquivo, std::string_view conteudo,
                          std::string_view pasta, bool conteudoUTF8) {
    try {
        fs::path caminho{std::string(nomeArquivo)};
        std::string nome = caminho.filename().string();
        if (nome.empty())
            throw EZxDFeException("Nome de arquivo não informado");
        std::string dir = caminho.parent_path().string();
        if (dir.empty())
            dir = std::string(pasta);
        if (dir.empty())
            dir = Configuracoes().Arquivos().PathSalvar();
        dir = std::string(Apara(dir));
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
        std::string texto(conteudo);
        for (size_t p; (p = texto.find("<-><->")) != std::string::npos;)
            texto.erase(p, 6);
        texto = ConverteXMLParaUTF8(texto);
        fs::create_directories(dir);
        // Written beside it and renamed over it: another workstation reading the file from the
        // shared folder meanwhile gets the old text or the new one, never a half-written one.
        static const unsigned processo = std::random_device{}();
        static std::atomic<unsigned> escritas{0};
        const std::string temporario = dir + "." + nome + "." + std::to_string(processo) + "." +
                                       std::to_string(++escritas) + ".tmp";
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out.write(texto.data(), static_cast<std::streamsize>(texto.size()));
        out.close();
        std::error_code erro;
        if (out)
            fs::rename(temporario, dir + nome, erro);
        if (!out || erro) {
            fs::remove(temporario, erro);
            throw EZxDFeException("Não foi possível gravar " + dir + nome);
        }
        return true;
    } catch (const std::exception& e) {
        GeraExcecao("Erro ao salvar.", &e);
        return false;
    }
}

void TZxDFe::GeraLog(const std::string& mensagem, bool& tratado) {
    tratado = false;
    if (!mensagem.empty() && OnGerarLog)
        OnGerarLog(mensagem, tratado);
}

void TZxDFe::GeraExcecao(const std::string& mensagem, const std::exception* excecao) {
    std::string texto = mensagem;
    if (excecao)
        texto += "\r\n" + std::string(excecao->what());
    bool tratado = false;
    GeraLog("ERRO: " + texto, tratado);
    if (!tratado)
        throw EZxDFeException(texto);
}

}  // namespace zx::fiscal
